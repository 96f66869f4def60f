#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

// Arms the kit's edge-climb trigger once anything has entered this trigger; it stays armed.
class EdgeClimbTriggerActivate : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> triggerToActivate;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace skirmish
