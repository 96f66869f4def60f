#pragma once

#include "ai/ai_state.h"
#include "platform/routine/routine.h"

namespace skirmish {

// Stand, turn to the target and fire: a fire order every fireDelay while the target is in
// range and in sight, a reload when the magazine is empty, side-steps every 1-2 s (guns only),
// a back-off when the target is too close, and now and then the decision to throw a grenade.
class AttackState : public AiState {
public:
    static constexpr float kMeleeBackOff = 1.2f;  // blades back off nearer than this
    static constexpr float kRangedBackOff = 3.0f;
    static constexpr float kDominationHold = 5.0f;
    static constexpr float kStepTimeout = 1.2f;
    static constexpr float kStepArrived = 0.1f;
    // Above this attack range a bot that loses sight closes in to half its weapon's range.
    static constexpr float kShrinkAbove = 6.0f;
    // A bot commits to the fight it chose: it gives up for the chase only once the target is
    // clearly beyond its range (by a tenth of it, half a metre at least) or has stayed out of
    // sight for a moment. Without the margin a target standing on the boundary (a blade's reach,
    // the edge of the range, the corner of a box) flips the bot between chase and attack every
    // few frames, and it neither fights nor follows.
    static constexpr float kLeaveRangeShare = 0.1f;
    static constexpr float kLeaveRangeAtLeast = 0.5f;
    static constexpr float kLoseSightSeconds = 0.5f;

    float attackTime = 0.0f;   // seconds since the last fire order
    float moveTime = 1.0f;     // seconds until the next side-step
    float grenadeTime = 3.0f;  // seconds until a grenade may be considered
    bool isreloading = false;
    bool inTacticalmovement = false;
    float outOfSight = 0.0f;  // seconds the target has been out of sight without a break

    FsmState kind() const override { return FsmState::attack; }
    bool EnterState() override;
    bool ExitState() override;
    FsmState RunCurrentState() override;

    void StopMove();
    FsmState ChooseBetweenHoldorGo();
    bool ThrowGrenade();
    void Shoot();
    engine::Routine ReloadWeapon();
    engine::Routine MovingAside(bool back);

private:
    FsmState Engage(float d);
};

}  // namespace skirmish
