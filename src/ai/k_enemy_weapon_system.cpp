/*
 * Equips a bot for one life and passes on its orders to fire. OnInit discards the previous weapon,
 * picks an index, has CreateWeapon build and attach the new one, then sets owner, ammunition and
 * accuracy. Fire and OnDead act on currentWeapon and do nothing for an unarmed bot. The index in
 * weapontoHold outlives the setup, since Fire uses it to choose the burst length.
 */
#include "ai/k_enemy_weapon_system.h"

#include <algorithm>
#include <string>

#include "ai/k_enemy_weapon.h"
#include "ai/k_ranged_weapon.h"
#include "ai/k_weapon_ik.h"
#include "combat/k_health.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {

void K_EnemyWeaponSystem::OnInit(bool onPlayerTeam) {
    if (!iK) {
        iK = gameObject().GetComponentInChildren<K_WeaponIK>(true);
    }
    // A weapon built into the model is kept for the next life. A created one is destroyed and its
    // reference cleared, so the unarmed test further down speaks for this life only.
    if (currentWeapon && !dontSpawnWeapon) {
        engine().Destroy(&currentWeapon->gameObject());
        currentWeapon.Reset();
    }
    if (isMelee) {
        if (iK) {
            iK->ikWeight = 0.0f;
        }
        if (randomizeWeapon) {
            weapontoHold = engine::Random::Range(0, static_cast<int>(_MeleeWeapons.size()));
        }
        if (dontSpawnWeapon) {
            currentWeapon = _weaponHolder ? _weaponHolder->GetComponent<K_EnemyWeapon>() : nullptr;
        } else if (weapontoHold >= 0 && weapontoHold < static_cast<int>(_MeleeWeapons.size())) {
            CreateWeapon(_MeleeWeapons[static_cast<std::size_t>(weapontoHold)]);
        }
    } else {
        if (randomizeWeapon) {
            // The upper bound is exclusive, so three weapons give 0 to 2. With an empty list the
            // bounds check below fails for whatever index is drawn, and the bot ends up unarmed
            // with a warning.
            weapontoHold = engine::Random::Range(0, static_cast<int>(_RangedWeapons.size()));
        }
        if (weapontoHold >= 0 && weapontoHold < static_cast<int>(_RangedWeapons.size())) {
            CreateWeapon(_RangedWeapons[static_cast<std::size_t>(weapontoHold)]);
        }
    }
    if (!currentWeapon) {
        engine::Log::Warning("K_EnemyWeaponSystem on '" + gameObject().name() + "': no " +
                             (isMelee ? "melee" : "ranged") + " weapon at index " +
                             std::to_string(weapontoHold) + "; the bot is unarmed this life");
        return;
    }
    currentWeapon->gameObject().SetActive(true);
    // The owner can be set only now, after creation, so code that runs in the weapon's Awake may
    // still find myBody empty.
    currentWeapon->myBody = gameObject().GetComponentInParent<K_PlayerStats>();
    currentWeapon->refillAmmo();
    const float base = currentWeapon->weaponStats ? currentWeapon->weaponStats->accuracy : 0.0f;
    if (onPlayerTeam) {
        currentWeapon->accuracy = base * kTeammateAccuracy;
    } else if (opponentAccuracyScale != 1.0f) {
        // A base of 70 scaled by 1.5 would be 105 and is capped at 100. A teammate with the same
        // weapon gets 56, whatever the difficulty scale.
        currentWeapon->accuracy = std::min(kMaxAccuracy, base * opponentAccuracyScale);
    } else {
        currentWeapon->accuracy = base;
    }
}

void K_EnemyWeaponSystem::CreateWeapon(const engine::ObjectTemplate& recipe) {
    engine::Transform* holder = _weaponHolder ? &_weaponHolder->transform() : &transform();
    engine::GameObject* weapon =
        engine().Instantiate(recipe, holder->position(), holder->rotation());
    if (!weapon) {
        return;
    }
    currentWeapon = weapon->GetComponentInChildren<K_EnemyWeapon>(true);
    if (!currentWeapon) {
        engine::Log::Warning("K_EnemyWeaponSystem: weapon template '" + recipe.name +
                             "' has no K_EnemyWeapon");
        // Without a weapon component nothing could order or later remove this object, so it is
        // destroyed at once.
        engine().Destroy(weapon);
        return;
    }
    const bool melee = currentWeapon->weaponStats && currentWeapon->weaponStats->isMelee;
    if (!melee && iK) {
        // Only a gun supplies a left-hand grip for the IK; another weapon type leaves the previous
        // target in place.
        if (auto* gun = dynamic_cast<K_RangedWeapon*>(currentWeapon.get())) {
            iK->lefthandIkTarget = gun->leftHandTarget;
        }
    }
    // Parenting comes first, so that the zero offset and identity rotation below are relative to
    // the holder and the weapon sits exactly in it.
    weapon->transform().SetParent(holder, false);
    weapon->transform().SetLocalPosition(glm::vec3(0.0f));
    weapon->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void K_EnemyWeaponSystem::Fire(engine::GameObject* target, engine::Animator* anim) {
    if (!currentWeapon) {
        return;
    }
    // A shielded bot that opens fire gives its shield up, as the player does.
    if (auto* health = gameObject().GetComponentInParent<K_Health>()) {
        health->EndShield();
    }
    // The second weapon of each list fires short bursts.
    const int shots = weapontoHold == 1 ? engine::Random::Range(1, 3) : engine::Random::Range(3, 8);
    currentWeapon->FireWeapon(target, anim, shots);
}

void K_EnemyWeaponSystem::OnDead() {
    if (currentWeapon) {
        currentWeapon->StopFire();
    }
}

}  // namespace skirmish
