#pragma once

#include "ai/ai_state.h"

namespace skirmish {

// Stand and watch: react to a valid target strictly nearer than DetectRange (chase it, or in
// domination hold the zone or walk back to it), fire at one in range and in sight, and go
// hunting without any target when the bot is a hunter. A target in range but hidden is waited
// for a few seconds, then chased round whatever hides it.
class IdleState : public AiState {
public:
    static constexpr float kHoldRadius = 7.0f;  // domination: nearer the zone, hold it
    static constexpr float kMinHold = 2.0f;
    static constexpr float kMaxHold = 4.1f;
    static constexpr float kHiddenWait = 3.0f;  // seconds to wait for a hidden target in range

    float _timeinIdle = 0.0f;

    FsmState kind() const override { return FsmState::idle; }
    bool EnterState() override;
    FsmState RunCurrentState() override;
    FsmState ChooseBetweenHoldorGo();
};

}  // namespace skirmish
