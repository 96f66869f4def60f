#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skirmish::engine {

// Where a waiting period (a free spin, a daily reward) stands, given the moment it started as
// the store kept it. The rules that keep a player from being paid early or locked out long:
// - the wait is measured in universal time, so a time-zone change or a daylight-saving jump
//   neither shortens nor stretches it;
// - a clock moved forward ends the period at once, but pays once: the period only says "ended";
// - a start in the future (the clock was set back) or a start that cannot be read restarts the
//   period now, so the player waits one period from now at most and is never paid early.
struct PeriodReading {
    enum class State {
        Waiting,    // the period runs: `remainingTicks` > 0
        Ended,      // the period is over (remainingTicks <= 0)
        Restarted,  // the stored start was unusable: the caller stores `now` as the new start
    };
    State state = State::Waiting;
    std::int64_t remainingTicks = 0;

    bool ended() const { return state == State::Ended; }
};

PeriodReading ReadPeriod(std::optional<std::int64_t> startedUtcTicks, std::int64_t nowUtcTicks,
                         std::int64_t periodTicks);

// A tick count kept as decimal text: empty unless it is 1 to 19 plain digits (no sign, no
// spaces) whose value fits a signed 64-bit count.
std::optional<std::int64_t> ParseTickText(std::string_view text);
std::string TickText(std::int64_t ticks);

}  // namespace skirmish::engine
