/*
 * Decides what a standing bot does next. EnterState stops the agent and restarts the idle clock;
 * each frame RunCurrentState refreshes the target and sorts it by distance, then by sight. In
 * domination, a target at middle distance is passed to ChooseBetweenHoldorGo, which weighs the
 * zone instead.
 */
#include "ai/idle_state.h"

#include "ai/npc_soldier.h"
#include "match/game_manager.h"
#include "platform/core/engine.h"

namespace skirmish {

bool IdleState::EnterState() {
    HaltAgent();
    SetZ(0.0f);
    _timeinIdle = 0.0f;
    return true;
}

FsmState IdleState::RunCurrentState() {
    if (!GameManager::gameStart()) {
        return Answer(FsmState::idle, "the match is not running");
    }
    NPCSoldier& soldier = *_thisSoldier;
    // Advances only while the match runs, because of the return above. The zone hold and the
    // hidden-target wait both read this clock.
    _timeinIdle += DeltaTime();
    // Sampled before FindTarget, so a bot that began the frame without a valid target acts on a
    // new one no earlier than the next frame.
    const bool wasValid = TargetValid();
    soldier.FindTarget(true);
    if (!wasValid) {
        return soldier.onHunt ? Answer(FsmState::alert, "no valid target, going hunting")
                              : Answer(FsmState::idle, "no valid target");
    }
    const float d = TargetDistance();
    // With a DetectRange of 20 and an AttackRange of 10, a target at 20 is ignored, one at 15 is
    // chased, and one at exactly 10 goes on to the sight test.
    if (d >= soldier.DetectRange) {
        return Answer(FsmState::idle, "target beyond detect range", d, soldier.DetectRange);
    }
    if (d > soldier.AttackRange) {
        if (InDomination()) {
            return ChooseBetweenHoldorGo();
        }
        return Answer(FsmState::chase, "target within detect range", d, soldier.DetectRange);
    }
    if (soldier.TargetInSight()) {
        return Answer(FsmState::attack, "target seen within attack range", d, soldier.AttackRange);
    }
    if (_timeinIdle >= kHiddenWait) {
        return Answer(FsmState::chase, "target in range stayed hidden", _timeinIdle, kHiddenWait);
    }
    return Answer(FsmState::idle, "target within attack range but not seen", d,
                  soldier.AttackRange);
}

FsmState IdleState::ChooseBetweenHoldorGo() {
    const float zone = DistanceToZone();
    if (zone < kHoldRadius) {
        // A fresh draw every frame: the hold never ends before 2 s and always by 4.1 s.
        const float hold = engine::Random::Range(kMinHold, kMaxHold);
        // After 3 s in idle, a draw of 2.5 releases the bot, while a draw of 3.5 holds it for at
        // least another frame.
        return _timeinIdle >= hold
                   ? Answer(FsmState::chase, "held the zone long enough", _timeinIdle, hold)
                   : Answer(FsmState::idle, "holding the zone", _timeinIdle, hold);
    }
    return Answer(FsmState::gotoPoint, "too far from the zone", zone, kHoldRadius);
}

}  // namespace skirmish
