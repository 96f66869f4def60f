#pragma once

#include <cstdint>
#include <string>

namespace skirmish {

// The free spin's countdown label: hours (as many digits as they take), then minutes and
// seconds with two digits each: "1h 05m 09s", "0h 00m 30s". A negative wait reads as 0.
std::string SpinCountdownText(std::int64_t wholeSeconds);

// The label once the free spin is there.
inline constexpr const char* kFreeSpinReadyText = "00:00:00";

}  // namespace skirmish
