/*
 * Sends the bot to one random point, near the capture zone in domination and around itself
 * otherwise, and watches for targets on the way. The point is chosen once on entry;
 * RunCurrentState then answers attack, chase, alert or idle as soon as sight, distance or arrival
 * calls for it.
 */
#include "ai/capture_point_state.h"

#include <glm/gtc/quaternion.hpp>

#include "ai/npc_soldier.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"

namespace skirmish {

bool CapturePointState::EnterState() {
    zspeed = 0.3f;
    ResumeAgent();
    // The animator's own object, not the model: the walk blend carries the running offset.
    if (_anim) {
        _anim->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(_thisSoldier->runningOffset), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    UpdatePos();
    WalkAtWalkSpeed();
    return true;
}

void CapturePointState::UpdatePos() {
    glm::vec3 zone;
    // The order matters: zone is written only when CaptureZone succeeds. Domination without a zone
    // falls through to wandering.
    if (InDomination() && CaptureZone(zone)) {
        destination = RandomNavmeshLocation(kZoneRadius, zone);
    } else {
        destination = RandomNavmeshLocation(kWanderRadius, BotPosition());
    }
    MoveTo(destination);
}

FsmState CapturePointState::RunCurrentState() {
    NPCSoldier& soldier = *_thisSoldier;
    if (!TargetValid()) {
        soldier.FindTarget(false);
    }
    if (!soldier._currentTarget) {
        // Nothing to measure against: patrol instead.
        return Answer(FsmState::alert, "no target at all");
    }
    const float d = TargetDistance();
    if (soldier.TargetInSight()) {
        // The range itself counts as inside: with an AttackRange of 20, a target seen at 20 is
        // attacked and one at 20.5 is not.
        return d <= soldier.AttackRange
                   ? Answer(FsmState::attack, "target seen within attack range", d,
                            soldier.AttackRange)
                   : Answer(FsmState::gotoPoint, "target seen beyond attack range", d,
                            soldier.AttackRange);
    }
    soldier.FindTarget(false);
    zspeed = SpeedRatio();
    SetZ(zspeed);
    // Arrival is tested before the chase below, so a bot that has reached its point goes idle even
    // with an unseen target close by.
    if (Stalled(kArrived)) {
        return Answer(FsmState::idle, "arrived at the point");
    }
    // The target is not in sight at this point, so the answer is to chase it rather than attack.
    if (TargetValid() && d <= soldier.AttackRange) {
        return Answer(FsmState::chase, "target within attack range", d, soldier.AttackRange);
    }
    return Answer(FsmState::gotoPoint, "walking to the point");
}

}  // namespace skirmish
