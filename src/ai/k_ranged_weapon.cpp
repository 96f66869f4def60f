/*
 * Fires a bot's gun in bursts. FireWeapon starts the Burst routine, which paces the shots, spends
 * the magazine and calls Shoot to cast each bullet, deal damage and log the result. The isShooting
 * flag blocks new orders from the start of a burst to the end of the pause after it. StopFire cuts
 * a burst short, and refillAmmo readies the gun for use.
 */
#include "ai/k_ranged_weapon.h"

#include <cmath>
#include <string>

#include "ai/npc_soldier.h"
#include "combat/combat_ledger.h"
#include "combat/k_damage_part.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_weapon_effects.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace skirmish {

void K_RangedWeapon::OnEnable() {
    GameManager* hub = GameManager::instance().get();
    if (hub && hub->_fp) {
        WeaponEffectsComponent =
            hub->_fp->gameObject().GetComponentInChildren<engine::KitWeaponEffects>(true);
    }
    // Covers both a match without a player object and a player object that carries no effects
    // component.
    if (!WeaponEffectsComponent) {
        WeaponEffectsComponent = engine().FindObjectOfType<engine::KitWeaponEffects>(true);
    }
}

void K_RangedWeapon::FireWeapon(engine::GameObject* target, engine::Animator* anim, int firecount) {
    if (isShooting || !target) {
        return;
    }
    // The handle is kept so that StopFire can cancel the burst midway.
    burst_ = StartRoutine(Burst(target, anim, firecount));
}

engine::Routine K_RangedWeapon::Burst(engine::Ref<engine::GameObject> target,
                                      engine::Ref<engine::Animator> anim, int firecount) {
    isShooting = true;
    // The delay is split around the shot, and the flash adds 0.2 s: a fireDelay of 0.2 gives 0.1 +
    // 0.1 + 0.1 + 0.1, or 0.4 s per shot.
    const float fireDelay = weaponStats ? weaponStats->fireDelay : 0.0f;
    for (int i = 0; i < firecount; ++i) {
        // Tested before each shot, so a burst that uses exactly the last round leaves haveAmmo
        // true; the next burst finds the magazine empty and clears it.
        if (bulletinMag <= 0) {
            haveAmmo = false;
            break;
        }
        if (anim) {
            anim->SetTrigger("fire");
        }
        co_await engine::WaitForSeconds(fireDelay * 0.5f);
        // The target may be gone after any wait, so it is tested again here and before Shoot.
        // Leaving at this point costs no round.
        if (!target) {
            break;
        }
        ShowMuzzleFlash(true);
        co_await engine::WaitForSeconds(0.1f);
        PlayFireSound();
        if (target) {
            Shoot(*target);
        }
        // The round is spent even if the target vanished during the flash and Shoot was skipped.
        bulletinMag -= 1;
        co_await engine::WaitForSeconds(0.1f);
        ShowMuzzleFlash(false);
        co_await engine::WaitForSeconds(fireDelay * 0.5f);
    }
    // isShooting is still set during this pause, which forces a random gap of 0.4 to 1 s between
    // bursts, also after an empty magazine.
    co_await engine::WaitForSeconds(engine::Random::Range(0.4f, 1.0f));
    isShooting = false;
}

void K_RangedWeapon::Shoot(const engine::GameObject& target) {
    const glm::vec3 muzzle =
        shootingPoint ? shootingPoint->transform().position() : transform().position();
    const glm::vec3 targetPosition = target.transform().position();
    const glm::vec3 toTarget = targetPosition - muzzle;
    const glm::vec3 d = glm::length(toTarget) > 1e-6f ? glm::normalize(toTarget) : toTarget;
    const glm::vec3 aimPoint = targetPosition + glm::vec3(0.0f, kAimHeight, 0.0f);
    const glm::vec3 spread = engine::Random::insideUnitSphere() * SpreadRadius();
    // The spread is added before normalizing, so it bends near shots more than far ones. With the
    // aim point 10 m away the sum is about 11 long, and a sideways spread of 1 turns the shot
    // about 5 degrees; at 20 m it is under 3.
    glm::vec3 direction = d + (aimPoint - muzzle) + spread;
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    direction = glm::normalize(direction);
    const float reach = (weaponStats ? weaponStats->range : 20.0f) + kExtraReach;
    // The cast has a radius, so a shot passing within kShotRadius of a collider still strikes it.
    // Only the first thing struck on _targetLayers counts, and it need not be the target.
    const auto hit =
        engine::Physics::SphereCast(muzzle, kShotRadius, direction, reach, _targetLayers,
                                    engine::QueryTriggerInteraction::Ignore);
    std::string victim = "none";
    if (hit && hit->collider) {
        engine::GameObject& struck = hit->collider->gameObject();
        victim = struck.name();
        if (hasTrail && WeaponEffectsComponent) {
            const glm::vec3 line = hit->point - muzzle;
            if (glm::length(line) > 1e-6f) {
                WeaponEffectsComponent->ShowBulletTracer(glm::normalize(line), muzzle, -3.0f, 0.0f,
                                                         false);
            }
        }
        if (auto* player = struck.GetComponentInParent<engine::FirstPersonPlayer>()) {
            const float damage = weaponStats ? weaponStats->damage : 0.0f;
            player->ApplyDamage(damage, myBody ? &myBody->transform() : nullptr, false);
        }
        if (auto* part = struck.GetComponent<K_DamagePart>()) {
            part->ApplyDamage(weaponStats ? weaponStats->damage : 0.0f, false, myBody.get());
        }
    }
    // Misses are recorded as well as hits; only a shot without a usable direction returns before
    // this.
    engine().Facility<CombatLedger>().Shot(myBody.get());
    const std::string shooter = myBody ? myBody->_name : gameObject().name();
    engine().Facility<engine::EventTrace>().Record(
        "shot", shooter + " at " + target.name() + " hit " + victim + " frame " +
                    std::to_string(engine().time().frameCount));
}

void K_RangedWeapon::PlayReloadingSound() {
    if (ad && reloadSound) {
        ad->PlayOneShot(reloadSound);
    }
}

void K_RangedWeapon::refillAmmo() {
    haveAmmo = true;
    // Without weapon data the magazine holds nothing, so the first burst fires no shot and clears
    // haveAmmo.
    bulletinMag = weaponStats ? weaponStats->clipSize : 0;
    ShowMuzzleFlash(false);
    isShooting = false;
}

void K_RangedWeapon::StopFire() {
    ShowMuzzleFlash(false);
    // Cancelling the routine skips its own closing lines, so the flash and isShooting are reset
    // here. If the flag stayed set, FireWeapon would refuse further orders.
    StopRoutine(burst_);
    isShooting = false;
}

void K_RangedWeapon::ShowMuzzleFlash(bool shown) {
    if (muzzleFlashObject) {
        muzzleFlashObject->SetActive(shown);
    }
}

}  // namespace skirmish
