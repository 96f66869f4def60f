#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Animator;
}

// What plays a door's "Open" animation: on the door leaf's hinge object, it swings the leaf
// about its vertical axis from shut to `openAngle` over `openSeconds` once the animator's
// "Open" trigger fires, easing out as a heavy door does. The trigger is consumed, so a second
// "Open" on an open door changes nothing.
class DoorSwing : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    float openAngle = -100.0f;  // degrees about +Y; negative swings away from the viewer
    float openSeconds = 1.2f;

    void Start() override;
    void Update() override;

    bool opening() const { return opening_; }

private:
    float shutYaw_ = 0.0f;
    float elapsed_ = 0.0f;
    bool opening_ = false;
};

}  // namespace skirmish
