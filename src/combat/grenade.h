#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_layers.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class K_PlayerStats;

// The bots' hand grenade. It arms itself when created, goes off after a fixed fuse (it cannot
// be set off early and ignores impacts) and hurts everything within its radius that it can see:
// bots through their damage parts, the player, the kit's characters and breakable props. Its
// blast pushes bodies, except flying explosives tagged "missile".
class grenade : public engine::Component {
public:
    static constexpr const char* kUnpushedTag = "missile";
    // The player takes the fall-off damage twice over.
    static constexpr float kPlayerDamageMultiplier = 2.0f;
    static constexpr float kUpwardsModifier = 3.0f;

    engine::ObjectTemplate explosion;  // the effect created at detonation
    float waitTime = 2.0f;             // fuse, scaled seconds from creation
    engine::Ref<K_PlayerStats> _rp;    // the thrower, credited with kills
    float explosionDamage = 100.0f;    // at the centre
    float damageDelay = 0.1f;          // seconds between the effect and the damage
    float explosionDamageAmt = 0.0f;   // the current victim's damage after fall-off
    float blastForce = 15.0f;          // impulse per unit of mass
    float radius = 5.0f;               // metres
    std::uint32_t blastMask = engine::LayerMask::kEverything;  // layers searched for victims
    engine::Ref<engine::Collider> hitCollider;                 // the current victim
    engine::Ref<engine::Rigidbody> hitRigidbody;               // the current pushed body

    void Start() override;

private:
    engine::Routine Fuse(float seconds);
    engine::Routine Explode();
    void Hurt(engine::Collider& victim);
};

}  // namespace skirmish
