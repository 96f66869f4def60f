/*
 * Maps each state to a fixed string. The switch has no default, so a value outside the enumeration
 * drops through to the final return and reads as idle.
 */
#include "ai/fsm_state.h"

namespace skirmish {

const char* FsmStateName(FsmState state) {
    switch (state) {
        case FsmState::idle:
            return "idle";
        case FsmState::chase:
            return "chase";
        case FsmState::alert:
            return "alert";
        case FsmState::attack:
            return "attack";
        case FsmState::throwGrenade:
            return "throwGrenade";
        case FsmState::die:
            return "die";
        case FsmState::gotoPoint:
            return "gotoPoint";
    }
    return "idle";
}

}  // namespace skirmish
