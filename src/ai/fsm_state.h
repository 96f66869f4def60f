#pragma once

namespace skirmish {

// The seven things a bot can be doing. It names both the state components and the answer a
// state gives every frame about which state should run next. The numbers are shown in debug
// texts and traces, so they must not change.
enum class FsmState {
    idle = 0,
    chase = 1,
    alert = 2,
    attack = 3,
    throwGrenade = 4,
    die = 5,
    gotoPoint = 6,
};

// "idle", "chase", "alert", "attack", "throwGrenade", "die", "gotoPoint"; "idle" for a value
// outside the enumeration (the machine treats such an answer as idle too).
const char* FsmStateName(FsmState state);

}  // namespace skirmish
