/*
 * Splits whole seconds into hours, minutes and seconds: 3909 leaves 309 after 1 hour, giving "1h
 * 05m 09s".
 */
#include "rewards/spin_countdown.h"

#include <cstdio>

namespace skirmish {

std::string SpinCountdownText(std::int64_t wholeSeconds) {
    const long long s = wholeSeconds < 0 ? 0 : static_cast<long long>(wholeSeconds);
    char text[48];
    std::snprintf(text, sizeof text, "%lldh %02lldm %02llds", s / 3600, s % 3600 / 60, s % 60);
    return text;
}

}  // namespace skirmish
