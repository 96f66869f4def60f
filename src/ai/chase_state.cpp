/*
 * Steers a bot toward its target and decides frame by frame whether to keep running, attack or
 * drop back to idle. EnterState clears the approach and plans the first destination through
 * UpdatePos; RunCurrentState then tests target validity, attack, arrival and the re-path timer, in
 * that order. Both share toTarget, which selects the stand-off UpdatePos plans with and stays set
 * until the state is entered again.
 */
#include "ai/chase_state.h"

#include "ai/k_enemy_weapon.h"
#include "ai/k_enemy_weapon_system.h"
#include "ai/npc_soldier.h"
#include "platform/nav/nav_mesh_agent.h"

namespace skirmish {

bool ChaseState::EnterState() {
    toTarget = false;
    ResumeAgent();
    SetRotationOffset(_thisSoldier->runningOffset);
    UpdatePos();
    WalkAtWalkSpeed();
    return true;
}

void ChaseState::UpdatePos() {
    NPCSoldier& soldier = *_thisSoldier;
    _t = 0.0f;
    if (!soldier._currentTarget) {
        return;
    }
    const glm::vec3 target = soldier._currentTarget->transform().position();
    const glm::vec3 away = BotPosition() - target;
    // Normalizing a near-zero vector would give NaN, so a bot standing on its target gets a zero
    // direction and the target's own position as destination.
    dir = glm::length(away) > 1e-5f ? glm::normalize(away) : glm::vec3(0.0f);
    const bool melee = soldier._weaponSystem && soldier._weaponSystem->isMelee;
    // With an AttackRange of 3, a blade stops 2 short of the target, which leaves it inside the
    // strict range test in RunCurrentState.
    const float standOff = toTarget ? 0.0f : melee ? soldier.AttackRange - 1.0f : kStandOff;
    destination = target + dir * standOff;
    destination.y = 0.0f;
    MoveTo(destination);
}

FsmState ChaseState::RunCurrentState() {
    NPCSoldier& soldier = *_thisSoldier;
    _t += DeltaTime();
    if (!TargetValid()) {
        soldier.FindTarget(false);
        return Answer(FsmState::idle, "target no longer valid");
    }
    zspeed = SpeedRatio();
    SetZ(zspeed);
    const float d = TargetDistance();
    const K_EnemyWeapon* weapon =
        soldier._weaponSystem ? soldier._weaponSystem->currentWeapon.get() : nullptr;
    if (weapon) {
        const bool melee = weapon->weaponStats && weapon->weaponStats->isMelee;
        if ((soldier.TargetInSight() || melee) && d < soldier.AttackRange) {
            return Answer(FsmState::attack,
                          melee ? "blade within reach" : "target seen within attack range", d,
                          soldier.AttackRange);
        }
    }
    // Arrival matters only after the attack test above has failed, so a bot within range here has
    // no clear view.
    if (Stalled(kArrived)) {
        if (d <= soldier.AttackRange && !toTarget) {
            // Standing still where it cannot see its target, the bot would wait in idle until
            // the target moved, which a target doing the same never does.
            toTarget = true;
            // Must follow the change to toTarget, which UpdatePos reads to drop the stand-off.
            UpdatePos();
            return Answer(FsmState::chase, "arrived, target hidden: going round to it", d,
                          soldier.AttackRange);
        }
        // Reached only when toTarget was already set: the run to the target itself is used up, so
        // idle takes over.
        if (d <= soldier.AttackRange) {
            return Answer(FsmState::idle, "arrived within attack range, target not seen", d,
                          soldier.AttackRange);
        }
        UpdatePos();
        return Answer(FsmState::chase, "arrived, target moved on", d, soldier.AttackRange);
    }
    if (_t > kRepath) {
        UpdatePos();
    }
    return Answer(FsmState::chase, "closing in", d, soldier.AttackRange);
}

}  // namespace skirmish
