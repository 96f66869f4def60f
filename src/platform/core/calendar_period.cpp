/*
 * Works out how much of a waiting period is left from its start and the present, and converts tick
 * counts to and from decimal text. A start that is empty is handled like one in the future.
 */
#include "platform/core/calendar_period.h"

#include <limits>

namespace skirmish::engine {

PeriodReading ReadPeriod(std::optional<std::int64_t> startedUtcTicks, std::int64_t nowUtcTicks,
                         std::int64_t periodTicks) {
    PeriodReading reading;
    // A start equal to `now` is valid and leaves the whole period to wait.
    if (!startedUtcTicks || *startedUtcTicks > nowUtcTicks) {
        reading.state = PeriodReading::State::Restarted;
        reading.remainingTicks = periodTicks;
        return reading;
    }
    const std::int64_t elapsed = nowUtcTicks - *startedUtcTicks;  // both are positive counts
    reading.remainingTicks = periodTicks - elapsed;
    reading.state =
        reading.remainingTicks <= 0 ? PeriodReading::State::Ended : PeriodReading::State::Waiting;
    return reading;
}

std::optional<std::int64_t> ParseTickText(std::string_view text) {
    if (text.empty() || text.size() > 19) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const int digit = c - '0';
        // Tested before multiplying, as signed overflow is undefined. After 922337203685477580 a
        // digit 7 still fits, but an 8 is refused.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

std::string TickText(std::int64_t ticks) {
    return std::to_string(ticks);
}

}  // namespace skirmish::engine
