/*
 * Walks the bot from one random mesh point to the next until it has a valid target, then answers
 * attack or chase. EnterState picks the first point and RunCurrentState picks another on each
 * arrival, while a countdown started in Awake leads to a single random target draw.
 */
#include "ai/alert_state.h"

#include "ai/npc_soldier.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"

namespace skirmish {

void AlertState::Awake() {
    // Set here and not in EnterState, so the countdown goes on where it left off when the bot
    // returns to patrol.
    _t = engine::Random::Range(4.0f, 5.5f);
}

bool AlertState::EnterState() {
    zspeed = 0.3f;
    ResumeAgent();
    SetRotationOffset(_thisSoldier->runningOffset);
    UpdatePos();
    WalkAtWalkSpeed();
    return true;
}

void AlertState::UpdatePos() {
    destination = RandomNavmeshLocation(kPatrolRadius, BotPosition());
    MoveTo(destination);
}

FsmState AlertState::RunCurrentState() {
    NPCSoldier& soldier = *_thisSoldier;
    if (_t > 0.0f) {
        _t -= DeltaTime();
    }
    if (_t <= 0.0f && !initialized) {
        // Drawn before the target test below, so a quarry found here can be acted on in the same
        // frame.
        soldier.getRandomTargetNow();
        initialized = true;
        if (InDomination() && engine::Random::Range(0, 20) % 2 == 0) {
            return Answer(FsmState::gotoPoint, "patrol over, heading for the zone");
        }
    }
    if (TargetValid()) {
        soldier.FindTarget(false);
        const float d = TargetDistance();
        // Attack needs both sight and range; a valid target lacking either is chased.
        if (soldier.TargetInSight() && d <= soldier.AttackRange) {
            return Answer(FsmState::attack, "target seen within attack range", d,
                          soldier.AttackRange);
        }
        return Answer(FsmState::chase, "has a valid target", d, soldier.AttackRange);
    }
    soldier.FindTarget(true);
    zspeed = SpeedRatio();
    SetZ(zspeed);
    // Stalled is false off the mesh too; this test gives that case its own reason in the log.
    if (!_navmeshAgent || !_navmeshAgent->isOnNavMesh()) {
        return Answer(FsmState::alert, "off the navigation mesh");
    }
    if (Stalled(kArrived)) {
        UpdatePos();
        return Answer(FsmState::alert, "reached a patrol point");
    }
    return Answer(FsmState::alert, "patrolling");
}

}  // namespace skirmish
