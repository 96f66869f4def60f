#pragma once

#include <cstdint>

#include "ai/k_enemy_weapon.h"
#include "platform/physics/physics_layers.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
class KitWeaponEffects;
}

// A gun: bursts of hitscan shots, each a thin sphere cast with a random spread that the
// weapon's accuracy sets, hurting the player through the kit and bots through their damage
// parts. A burst of n shots takes about n x (fireDelay + 0.2) s plus a closing pause of
// 0.4-1 s, during which no new burst starts; a magazine that runs dry ends it.
class K_RangedWeapon : public K_EnemyWeapon {
public:
    static constexpr float kShotRadius = 0.1f;
    static constexpr float kAimHeight = 1.5f;  // above the target's origin
    // Sphere casts reach this far beyond the weapon's range: bots only fire within it.
    static constexpr float kExtraReach = 10.0f;

    engine::Ref<engine::GameObject> leftHandTarget;     // where the left hand grips
    engine::Ref<engine::GameObject> muzzleFlashObject;  // shown while a shot leaves
    engine::Ref<engine::GameObject> shootingPoint;      // the muzzle
    std::uint32_t _targetLayers = engine::LayerMask::GetMask(
        {engine::layers::kProps, engine::layers::kPlayer, engine::layers::kCharacters});
    bool hasTrail = true;
    int bulletinMag = 0;
    engine::Ref<engine::KitWeaponEffects> WeaponEffectsComponent;
    bool isShooting = false;

    void OnEnable() override;

    void FireWeapon(engine::GameObject* target, engine::Animator* anim, int firecount) override;
    void PlayReloadingSound() override;
    void refillAmmo() override;
    void StopFire() override;

    // The spread radius (metres around the aim point) this weapon's accuracy gives.
    float SpreadRadius() const { return 5.1f - accuracy / 20.0f; }

private:
    engine::Routine Burst(engine::Ref<engine::GameObject> target,
                          engine::Ref<engine::Animator> anim, int firecount);
    void Shoot(const engine::GameObject& target);
    void ShowMuzzleFlash(bool shown);

    engine::RoutineHandle burst_;
};

}  // namespace skirmish
