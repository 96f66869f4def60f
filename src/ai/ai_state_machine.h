#pragma once

#include <cstdint>

#include "ai/ai_state.h"
#include "ai/fsm_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Text;
}

class AiState;
class NPCSoldier;

// The bot's finite-state machine over its seven state components. Every frame it asks the
// current state which state should run now and switches when the answer changes; while the
// match is not running every bot is held idle (a dead one stays dead). Each switch is recorded
// in the event trace and, under the "ai" log category, explained with its reason.
class AiStateMachine : public engine::Component {
public:
    engine::Ref<AiState> _currentState;
    engine::Ref<AiState> _previousState;
    FsmState startingState = FsmState::idle;  // entered whenever the bot is enabled
    engine::Ref<engine::Text> _t;             // optional: shows the current state's name
    engine::Ref<NPCSoldier> _npcSoldier;      // taken from the object if unset
    engine::Ref<AiState> _idle, _chase, _alert, _attack, _die, _throwgrenade, _goToPoint;
    FsmState _current = FsmState::idle;  // the answer the current state gave last frame

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    // The component for a state value; any value without its own component gives _idle.
    AiState* getState(FsmState _state) const;
    // Leaves the current state and enters `nextState`; nothing when it is missing. The second
    // argument is kept for callers' symmetry and not read. `why` explains a switch ordered from
    // outside the states (a death, the sphere trigger) in the log.
    void ChangeState(AiState* nextState, AiState* previousState = nullptr,
                     StateReason why = {"ordered"});

    // Switches made by this machine since it was created.
    std::int64_t switchCount() const { return switches_; }

    // The machine's latest switch: from which state to which, and why (what the death view
    // tells of the bot that killed the player).
    struct Switch {
        FsmState from = FsmState::idle;
        FsmState to = FsmState::idle;
        bool fromNone = true;  // the first state entered, with nothing before it
        StateReason why;
    };
    const Switch& lastSwitch() const { return lastSwitch_; }

private:
    void Record(const AiState* from, const AiState& to, const StateReason& why);
    // The states work on the soldier; without one the machine stands still (and says so once).
    bool HasSoldier();

    std::int64_t switches_ = 0;
    Switch lastSwitch_;
    const char* lastReason_ = nullptr;  // why the current state last chose to stay
    bool warnedNoSoldier_ = false;
};

}  // namespace skirmish
