/*
 * Carries out a melee attack as a timed routine. FireWeapon starts Swing unless one is under way,
 * and Swing opens and closes the hit box, which deals the damage itself through its trigger. The
 * isAttacking flag spans wind-up, cut and recovery, so orders given in between are dropped, not
 * queued.
 */
#include "ai/k_melee_weapon.h"

#include "ai/k_hit_box.h"
#include "combat/combat_ledger.h"
#include "platform/core/engine.h"
#include "platform/anim/animator.h"

namespace skirmish {

void K_MeleeWeapon::Awake() {
    K_EnemyWeapon::Awake();
    if (!_hitBox) {
        _hitBox = gameObject().GetComponentInChildren<K_HitBox>(true);
    }
    if (_hitBox) {
        if (weaponStats) {
            _hitBox->_damage = weaponStats->damage;
        }
        if (myBody) {
            _hitBox->myBody = myBody;
        }
    }
    haveAmmo = true;
}

void K_MeleeWeapon::FireWeapon(engine::GameObject* target, engine::Animator* anim, int) {
    if (isAttacking || !target) {
        return;
    }
    StartRoutine(Swing(anim));
}

engine::Routine K_MeleeWeapon::Swing(engine::Ref<engine::Animator> anim) {
    isAttacking = true;
    co_await engine::WaitForSeconds(kWindUp);
    if (_hitBox) {
        // A weapon made at spawn learns its owner only after it was created: the hit box takes
        // it here, before its first cut.
        if (myBody) {
            _hitBox->myBody = myBody;
        }
        // Opened only once the owner is set, because the hit box ignores contacts while it has no
        // wielder.
        _hitBox->gameObject().SetActive(true);
    }
    // Recorded once per swing, whether or not the blade touches anything.
    engine().Facility<CombatLedger>().Shot(myBody.get());
    PlayFireSound();
    if (anim) {
        anim->SetTrigger("fire");
    }
    co_await engine::WaitForSeconds(kCutTime);
    if (_hitBox) {
        _hitBox->gameObject().SetActive(false);
    }
    // With a fireDelay of 1 s, the weapon takes its next order about 1.7 s after this one: 0.4 +
    // 0.3 + 1.
    co_await engine::WaitForSeconds(weaponStats ? weaponStats->fireDelay : 0.0f);
    isAttacking = false;
}

}  // namespace skirmish
