#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class PlayerWeaponSet;
struct KitShot;
struct KitWeaponHit;
}  // namespace engine

class K_PlayerStats;

// Lets the player's bullets hurt bots: a hit on a collider tagged "Flesh" or "Metal" that
// carries a K_DamagePart hands it the weapon's damage, credited to the player's record, and
// asks for a ragdoll in zombie mode only. Every shot goes into the match's event trace.
class PlayerShots : public engine::Component {
public:
    engine::Ref<engine::PlayerWeaponSet> weapons;  // found on the object or below when unset
    engine::Ref<K_PlayerStats> rp;  // the attacker record; the object's own when unset
    // A bullet that took a living bot's hit points, for the crosshair's hit marker: (killed,
    // headshot). Hits on teammates and corpses, which take nothing, raise nothing.
    engine::Event<bool, bool> landed;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHit(const engine::KitWeaponHit& hit);
    void OnFired(const engine::KitShot& shot);

    engine::Subscription hitSub_;
    engine::Subscription firedSub_;
};

}  // namespace skirmish
