/*
 * Fights the current target from where the bot stands. RunCurrentState first decides whether the
 * fight goes on, by target, range and sight, and only then does Engage advance the timers and
 * order shots, reloads, grenades and steps aside. Reloading and stepping run as routines over
 * several frames, and their two flags keep a second one from starting. ExitState stops both
 * routines and finishes what they would have left half done.
 */
#include "ai/attack_state.h"

#include <algorithm>

#include "ai/k_enemy_weapon.h"
#include "ai/k_enemy_weapon_system.h"
#include "ai/npc_soldier.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/game_mode.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"

namespace skirmish {

namespace {

K_EnemyWeapon* WeaponOf(const NPCSoldier& soldier) {
    return soldier._weaponSystem ? soldier._weaponSystem->currentWeapon.get() : nullptr;
}

bool ModeAllowsGrenades() {
    GameManager* hub = GameManager::instance().get();
    return hub && hub->currentMode && hub->currentMode->_data.haveGrenade;
}

}  // namespace

bool AttackState::EnterState() {
    // Starting below zero holds back the first shot. With a delay of 0.4 and a fireDelay of 0.1,
    // the target must be engaged for more than 0.5 s before the bot fires.
    attackTime = -_thisSoldier->reactionDelay;
    outOfSight = 0.0f;
    isreloading = false;
    inTacticalmovement = false;
    StopMove();
    SetRotationOffset(_thisSoldier->shootingOffset);
    if (_anim) {
        _anim->SetBool("aim", true);
    }
    return true;
}

void AttackState::StopMove() {
    HaltAgent();
    SetZ(0.0f);
    SetX(0.0f);
    // MovingAside also ends here, so the wait for the next step is counted from the end of the
    // last one.
    moveTime = engine::Random::Range(1.0f, 2.0f);
    grenadeTime = engine::Random::Range(0.2f, 1.0f);
}

FsmState AttackState::RunCurrentState() {
    NPCSoldier& soldier = *_thisSoldier;
    if (!TargetValid()) {
        return Answer(FsmState::idle, "target no longer valid");
    }
    TurnToTarget();
    const float d = TargetDistance();
    // The margin is the larger of the two: a range of 20 is left at 22, a range of 2 at 2.5. They
    // meet at a range of 5.
    const float leaveAt =
        soldier.AttackRange + std::max(kLeaveRangeAtLeast, soldier.AttackRange * kLeaveRangeShare);
    if (d >= leaveAt) {
        if (InDomination()) {
            return ChooseBetweenHoldorGo();
        }
        return Answer(FsmState::chase, "target left attack range", d, leaveAt);
    }
    if (soldier.TargetInSight()) {
        outOfSight = 0.0f;
        return Engage(d);
    }
    // Engage is not called on these frames, so the fire, step and grenade timers stand still while
    // the target is hidden. With 0.2 s frames the third hidden frame reaches 0.6 and ends the
    // fight.
    outOfSight += DeltaTime();
    if (outOfSight < kLoseSightSeconds) {
        return Answer(FsmState::attack, "target out of sight for a moment", outOfSight,
                      kLoseSightSeconds);
    }
    K_EnemyWeapon* weapon = WeaponOf(soldier);
    if (soldier.AttackRange > kShrinkAbove && weapon && weapon->weaponStats) {
        // The shorter range stays on the soldier after this state is left, so other states measure
        // against it too. A weapon range of 30 gives 15. It is set before the answer, so the
        // logged limit is the new one.
        soldier.AttackRange = weapon->weaponStats->range * 0.5f;
    }
    return Answer(FsmState::chase, "target in range but out of sight", d, soldier.AttackRange);
}

FsmState AttackState::Engage(float d) {
    NPCSoldier& soldier = *_thisSoldier;
    const bool melee = soldier._weaponSystem && soldier._weaponSystem->isMelee;
    const float dt = DeltaTime();
    attackTime += dt;
    moveTime -= dt;
    grenadeTime -= dt;
    K_EnemyWeapon* weapon = WeaponOf(soldier);
    const float fireDelay = weapon && weapon->weaponStats ? weapon->weaponStats->fireDelay : 0.0f;
    // The timer keeps growing during a reload, so a shot may be due as soon as the reload ends.
    if (weapon && attackTime > fireDelay && !isreloading) {
        if (weapon->haveAmmo) {
            // The mode is asked first because ThrowGrenade spends a grenade when it agrees. The
            // throw takes the place of the shot that was due.
            if (ModeAllowsGrenades() && ThrowGrenade()) {
                return Answer(FsmState::throwGrenade, "decided to throw a grenade", d,
                              soldier.AttackRange);
            }
            Shoot();
        } else {
            StartRoutine(ReloadWeapon());
        }
    }
    // One movement at a time: the flag stays set from the start of a step to its end, and moveTime
    // may run below zero meanwhile.
    if (!melee && !inTacticalmovement && moveTime <= 0.0f) {
        StartRoutine(MovingAside(false));
    }
    if (d < (melee ? kMeleeBackOff : kRangedBackOff) && !inTacticalmovement) {
        StartRoutine(MovingAside(true));
    }
    return Answer(FsmState::attack, "target seen within attack range", d, soldier.AttackRange);
}

FsmState AttackState::ChooseBetweenHoldorGo() {
    const float zone = DistanceToZone();
    // Without a zone the distance is infinite, so the bot goes. At 4.2 it holds; at exactly 5 it
    // goes.
    return zone < kDominationHold
               ? Answer(FsmState::idle, "target left range near the zone", zone, kDominationHold)
               : Answer(FsmState::gotoPoint, "target left range away from the zone", zone,
                        kDominationHold);
}

bool AttackState::ThrowGrenade() {
    const GameModeType mode = AppController::SelectedMode;
    // The random draw comes last, so it is made only when a throw is otherwise possible. It is
    // repeated for each shot that falls due, not once per fight.
    if (grenadeTime > 0.0f || mode == GameModeType::ShotgunOnly ||
        mode == GameModeType::KnivesOnly || _thisSoldier->_grenadeAmmo <= 0 ||
        engine::Random::Range(1, 10) != 2) {
        return false;
    }
    grenadeTime = engine::Random::Range(2.1f, 5.1f);
    // Paid for at the decision, before the throwing state has run.
    _thisSoldier->_grenadeAmmo -= 1;
    return true;
}

void AttackState::Shoot() {
    NPCSoldier& soldier = *_thisSoldier;
    if (soldier._weaponSystem) {
        soldier._weaponSystem->Fire(soldier._currentTarget.get(), _anim.get());
    }
    // The timer restarts from zero and drops any excess. With a fireDelay of 0.1 and 0.04 s
    // frames, shots come every 0.12 s.
    attackTime = 0.0f;
}

engine::Routine AttackState::ReloadWeapon() {
    // Set before the wait, or Engage would start another reload on each frame while the magazine
    // is still empty.
    isreloading = true;
    if (_anim) {
        _anim->SetTrigger("reload");
    }
    engine::Ref<K_EnemyWeapon> weapon = WeaponOf(*_thisSoldier);
    if (weapon) {
        weapon->PlayReloadingSound();
    }
    const float reloadTime = weapon && weapon->weaponStats ? weapon->weaponStats->reloadTime : 0.0f;
    co_await engine::WaitForSeconds(reloadTime);
    // The same weapon reference is kept across the wait and tested again, so the refill goes to
    // the weapon whose reload was begun.
    if (weapon) {
        weapon->refillAmmo();
    }
    isreloading = false;
}

engine::Routine AttackState::MovingAside(bool back) {
    inTacticalmovement = true;
    // EnterState and StopMove leave the agent stopped, and it would not walk to the new goal
    // otherwise.
    ResumeAgent();
    while (true) {
        const float side = engine::Random::Range(1, 3) == 2 ? -1.0f : 1.0f;
        const engine::Transform& body = _thisSoldier->transform();
        const glm::vec3 offset = back ? -body.forward() * engine::Random::Range(2.0f, 3.0f)
                                      : body.right() * side * engine::Random::Range(2.0f, 3.5f);
        const glm::vec3 goal = body.position() + offset;
        // Each retry draws a new side and distance after a short pause. The tries are not counted;
        // leaving the state ends them through StopAllRoutines.
        if (!_thisSoldier->isValidPosition(goal)) {
            co_await engine::WaitForSeconds(0.1f);
            continue;
        }
        _navmeshAgent->SetDestination(goal);
        // The signs follow the direction of the step: X is plus or minus 0.5 for right or left, Z
        // is -0.5 for backward.
        SetX(back ? 0.0f : side * 0.5f);
        SetZ(back ? -0.5f : 0.0f);
        break;
    }
    float timer = 0.0f;
    while (true) {
        if (!_navmeshAgent || _navmeshAgent->remainingDistance() <= kStepArrived) {
            break;
        }
        co_await engine::WaitForEndOfFrame();
        timer += DeltaTime();
        // Gives up on a goal the agent cannot reach in time, so the bot returns to standing fire.
        if (timer >= kStepTimeout) {
            break;
        }
    }
    StopMove();
    inTacticalmovement = false;
}

bool AttackState::ExitState() {
    K_EnemyWeapon* weapon = WeaponOf(*_thisSoldier);
    if (weapon) {
        if (isreloading) {
            weapon->refillAmmo();  // leaving mid-reload completes it
        }
        weapon->StopFire();
    }
    if (_anim) {
        _anim->SetBool("aim", false);
    }
    // Stopped routines never reach their last lines, so the flags are cleared by hand below; left
    // set, they would block reloading or stepping. The refill above depends on isreloading and
    // must come before that.
    StopAllRoutines();
    isreloading = false;
    inTacticalmovement = false;
    return true;
}

}  // namespace skirmish
