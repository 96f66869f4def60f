#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class KitExplosive;
}

// Sets off the kit explosive on its object (an air-strike bomb) at the first impact with
// anything but another flying explosive, so a salvo of bombs does not blow itself up.
class Exploder : public engine::Component {
public:
    static constexpr const char* kMissileTag = "missile";
    // More than any explosive's hit points: an impact always detonates.
    static constexpr float kImpactDamage = 1000.0f;

    engine::Ref<engine::KitExplosive> e;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace skirmish
