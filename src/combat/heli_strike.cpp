/*
 * Flies a timed strike: Attack starts a routine that places the helicopter, shows the gun, waits
 * and then switches the object off. The isAttacking flag links that routine with Update, which
 * moves the helicopter only while the flag is set. OnEnable clears the flag, so the object has to
 * be enabled before Attack is called.
 */
#include "combat/heli_strike.h"

#include "combat/turret_system.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/kit/first_person_player.h"
#include "platform/routine/routine.h"

namespace skirmish {

void HeliStrike::OnEnable() {
    // Switching the helicopter off ends its attack routine; it must not stay marked attacking,
    // or every later strike would be refused.
    isAttacking = false;
    GameManager* hub = GameManager::instance().get();
    if (ts && hub != nullptr && hub->_fp) {
        ts->_mystats = hub->_fp->gameObject().GetComponent<K_PlayerStats>();
    }
}

void HeliStrike::Attack(glm::vec3 targetPosition) {
    if (isAttacking) {
        return;
    }
    StartRoutine(AttackRoutine(targetPosition));
}

engine::Routine HeliStrike::AttackRoutine(glm::vec3 targetPosition) {
    // The target's own height is ignored: with an offset of 2, a target at (10, 3, 20) gives (12,
    // 25, 22).
    transform().SetPosition({targetPosition.x + offset, kAttackHeight, targetPosition.z + offset});
    isAttacking = true;
    engine().Facility<engine::EventTrace>().Record("chopper", "attack");
    ShowGun(true);
    co_await engine::WaitForSeconds(attackTime);
    ShowGun(false);
    isAttacking = false;
    EndTHis();
}

void HeliStrike::Update() {
    if (!isAttacking) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // At the defaults, 30 degrees per second for 30 s adds up to 900 degrees, or two and a half
    // turns.
    transform().Rotate({0.0f, rotationSpeed * dt, 0.0f});
    transform().Translate(transform().forward() * (movementSpeed * dt));
}

void HeliStrike::EndTHis() {
    StopAllRoutines();
    gameObject().SetActive(false);
}

void HeliStrike::ShowGun(bool shown) {
    if (ts) {
        ts->gameObject().SetActive(shown);
    }
}

}  // namespace skirmish
