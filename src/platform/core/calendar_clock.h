#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skirmish::engine {

class Engine;

// Calendar time in the platform's date-time ticks: 100-nanosecond units counted from
// 0001-01-01 00:00:00.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMillisecond = 10'000;

// A moment on the calendar: always counted in universal time, with the device's offset from it
// at that moment beside. Waits measured on universal time cannot be shortened or stretched by a
// time-zone change or a daylight-saving jump; the offset only serves what is shown in local
// time.
struct CalendarMoment {
    std::int64_t utcTicks = 0;
    std::int32_t utcOffsetMinutes = 0;

    std::int64_t localTicks() const {
        return utcTicks + std::int64_t{utcOffsetMinutes} * 60 * kTicksPerSecond;
    }
};

// Ticks of a civil date and time (proleptic Gregorian calendar); no check of the ranges.
std::int64_t TicksFromCivil(int year, int month, int day, int hour, int minute, int second);

// "2026-12-25T10:00:00Z", or with an offset instead of the Z ("2026-03-29T03:00:00+02:00"): the
// moment and the offset it names. Empty for anything else, or for a date that does not exist.
std::optional<CalendarMoment> ParseCalendarMoment(std::string_view text);
// The moment in local time with its offset, in the form ParseCalendarMoment reads.
std::string FormatCalendarMoment(const CalendarMoment& moment);

// The only way game code reads the date and the time of day (an engine facility). A window
// reads the device's real clock; everything else (headless runs, screenshots given --clock,
// tests) a fixed clock: a set moment that moves on with the engine's own unscaled time, so a run
// replays exactly and a test can move the calendar where it likes.
//
// A new engine starts on the fixed clock at kDefaultMoment.
class CalendarClock {
public:
    static constexpr std::string_view kDefaultMoment = "2026-01-01T12:00:00Z";

    explicit CalendarClock(Engine& owner);

    // The clock of the current engine.
    static CalendarClock& Current();
    // What the current engine's clock reads now.
    static CalendarMoment Now();

    CalendarMoment now() const;

    // The device's clock and time zone from now on.
    void UseRealClock();
    // A fixed clock that reads `moment` now, and later as much later as the engine's unscaled
    // time has moved on.
    void SetFixed(const CalendarMoment& moment);
    // Moves a fixed clock by `seconds` (negative: back, as a player setting the device's clock
    // back does). A real clock ignores it, with a warning.
    void Advance(double seconds);
    // A fixed clock's time zone changes (a trip, a daylight-saving switch): the universal time
    // goes on unchanged.
    void SetUtcOffset(std::int32_t minutes);
    bool real() const { return real_; }

private:
    Engine& engine_;
    bool real_ = false;
    CalendarMoment fixed_;
    double setAtUnscaled_ = 0.0;
};

}  // namespace skirmish::engine
