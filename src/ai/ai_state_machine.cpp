/*
 * Runs one state at a time and carries out the switches. Awake sorts the object's states into
 * slots, OnEnable enters the starting state, and each Update lets the current state work, takes
 * its answer, overrides it while the match is not running, and passes any change to ChangeState.
 * ChangeState can also be called from outside, and Record notes the switch either way. FixedUpdate
 * follows the last answer to turn the soldier's sphere trigger on or off.
 */
#include "ai/ai_state_machine.h"

#include <string>

#include "ai/ai_state.h"
#include "ai/npc_soldier.h"
#include "match/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/log.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/widgets.h"

namespace skirmish {

void AiStateMachine::Awake() {
    for (AiState* state : gameObject().GetComponents<AiState>()) {
        engine::Ref<AiState>* slot = nullptr;
        switch (state->kind()) {
            case FsmState::idle:
                slot = &_idle;
                break;
            case FsmState::chase:
                slot = &_chase;
                break;
            case FsmState::alert:
                slot = &_alert;
                break;
            case FsmState::attack:
                slot = &_attack;
                break;
            case FsmState::throwGrenade:
                slot = &_throwgrenade;
                break;
            case FsmState::die:
                slot = &_die;
                break;
            case FsmState::gotoPoint:
                slot = &_goToPoint;
                break;
        }
        // A slot that is already filled wins, whether it was set beforehand or by an earlier
        // component of the same kind.
        if (slot && !*slot) {
            *slot = state;
        }
    }
}

void AiStateMachine::OnEnable() {
    if (!_npcSoldier) {
        _npcSoldier = gameObject().GetComponent<NPCSoldier>();
    }
    // With no state before it this is a first entry; on a later enable, a state still held is
    // exited first.
    ChangeState(getState(startingState), nullptr, StateReason{"enabled"});
}

AiState* AiStateMachine::getState(FsmState _state) const {
    switch (_state) {
        case FsmState::chase:
            return _chase.get();
        case FsmState::alert:
            return _alert.get();
        case FsmState::attack:
            return _attack.get();
        case FsmState::throwGrenade:
            return _throwgrenade.get();
        case FsmState::die:
            return _die.get();
        case FsmState::gotoPoint:
            return _goToPoint.get();
        // Only idle lands here. The result can still be null when the wanted component is absent,
        // and callers have to allow for that.
        default:
            return _idle.get();
    }
}

void AiStateMachine::ChangeState(AiState* nextState, AiState* previousState, StateReason why) {
    // Tested before anything is touched, so a refused switch leaves the current state running and
    // not exited.
    if (!nextState || !HasSoldier()) {
        return;
    }
    AiState* from = _currentState.get();
    if (from) {
        // The old state cleans up before the new one sets the agent and animator; the other way
        // round its exit would undo the new state's setup. Switching to the state already running
        // is not filtered out here: it exits and enters again.
        from->ExitState();
        _previousState = from;
    }
    _currentState = nextState;
    // Must come before EnterState, because states use their soldier there without testing it.
    nextState->SetReference(_npcSoldier.get());
    nextState->EnterState();
    Record(from, *nextState, why);
}

void AiStateMachine::Record(const AiState* from, const AiState& to, const StateReason& why) {
    ++switches_;
    // With nothing before it, "from" is filled with idle as a placeholder, and fromNone tells that
    // apart from a real switch out of idle.
    lastSwitch_ = Switch{from ? from->kind() : FsmState::idle, to.kind(), from == nullptr, why};
    const std::string name = _npcSoldier ? _npcSoldier->botName() : gameObject().name();
    const char* fromName = from ? FsmStateName(from->kind()) : "none";
    const char* toName = FsmStateName(to.kind());
    engine().Facility<engine::EventTrace>().Record(
        "state", name + " " + fromName + "->" + toName + " frame " +
                     std::to_string(engine().time().frameCount));
    // The reason is turned into text only when the category is on; the event trace above is
    // written regardless.
    if (engine::Log::CategoryEnabled("ai")) {
        engine::Log::Detail("ai",
                            name + ": " + fromName + " -> " + toName + " because " + why.Text());
    }
}

bool AiStateMachine::HasSoldier() {
    if (_npcSoldier) {
        return true;
    }
    if (!warnedNoSoldier_) {
        warnedNoSoldier_ = true;
        engine::Log::Warning("AiStateMachine on '" + gameObject().name() +
                             "': no NPCSoldier on its object; the bot does not think");
    }
    return false;
}

void AiStateMachine::Update() {
    AiState* current = _currentState.get();
    if (!current || !HasSoldier()) {
        return;
    }
    // The state does its frame of work even when the match is not running; only its answer is
    // overruled below.
    const FsmState answer = current->RunCurrentState();
    _current = answer;
    AiState* next = nullptr;
    StateReason why = current->reason();
    if (GameManager::gameStart()) {
        next = getState(answer);
    } else if (answer == FsmState::die) {
        next = _die.get();
    } else {
        _current = FsmState::idle;
        next = _idle.get();
        // The state's own reason would explain an answer that was not followed.
        why = StateReason{"the match is not running"};
    }
    if (_t) {
        _t->text = FsmStateName(_current);
    }
    if (next && next != current) {
        // The phrases are compared by address, not by content, so a reason whose numbers alone
        // change is not logged again every frame.
        ChangeState(next, current, why);
    } else if (next == current && why.what != lastReason_ && engine::Log::CategoryEnabled("ai")) {
        // Staying put for a new reason is worth a line too: "why is it still standing there?"
        const std::string name = _npcSoldier ? _npcSoldier->botName() : gameObject().name();
        engine::Log::Detail(
            "ai", name + ": stays " + FsmStateName(current->kind()) + " because " + why.Text());
    }
    // Cleared on a switch, so the new state's first reason for staying is logged as well.
    lastReason_ = next == current ? why.what : nullptr;
}

void AiStateMachine::FixedUpdate() {
    if (!_npcSoldier || !_npcSoldier->_SphereTrigger) {
        return;
    }
    // This reads the answer stored by Update. A switch ordered from outside does not change it
    // until the next Update.
    const bool moving = _current == FsmState::chase || _current == FsmState::alert;
    // The trigger is touched only when its setting has to change, not on every physics step.
    if (_npcSoldier->_SphereTrigger->enabled() != moving) {
        _npcSoldier->_SphereTrigger->SetEnabled(moving);
    }
}

}  // namespace skirmish
