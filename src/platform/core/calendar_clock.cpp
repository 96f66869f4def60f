/*
 * Converts between civil dates, tick counts and text, and tells the time from either the system
 * clock or a stored moment. Dates become day counts from 1970, which kEpochDays shifts to counts
 * from year 1 before they are scaled to ticks; formatting goes the same way back. A fixed clock is
 * the pair of fixed_ and the unscaled engine time at which it was set, and now() adds the time
 * elapsed since. SetFixed therefore writes both, while Advance and SetUtcOffset change fixed_
 * alone.
 */
#include "platform/core/calendar_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish::engine {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a civil date, for any year: counted in 400-year eras, the period after
// which the Gregorian calendar repeats, so that leap years need no table.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are taken to start in March, so January and February count to the year before and a
    // leap day falls at the year's end.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates towards zero; taking off 399 first makes it round down, so year
    // -1 lies in era -1 with yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March. The fraction gives the days before the month, such as (153 * 1 + 2) / 5
    // = 31 for April.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, so the latter
    // gives 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month, day;
};

// The inverse of DaysFromCivil, working in the same March-based years and eras.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing. On an era's last day, doe 146096, (146096 - 100 + 4
    // - 1) / 365 gives 399; without the last term it would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Days from 0001-01-01 to 1970-01-01.
const std::int64_t kEpochDays = -DaysFromCivil(1, 1, 1);

// When this returns false, `out` may hold the digits read so far, so a caller must not use it.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) {
        return false;
    }
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

CalendarMoment DeviceNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t unixTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    CalendarMoment now;
    now.utcTicks = unixTicks + kEpochDays * kSecondsPerDay * kTicksPerSecond;
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // If the conversion to local time fails, the offset stays 0.
    if (localtime_r(&seconds, &local)) {
        now.utcOffsetMinutes = static_cast<std::int32_t>(local.tm_gmtoff / 60);
    }
    return now;
}

}  // namespace

std::int64_t TicksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = DaysFromCivil(year, month, day) + kEpochDays;
    return ((days * 24 + hour) * 60 + minute) * 60 * kTicksPerSecond + second * kTicksPerSecond;
}

std::optional<CalendarMoment> ParseCalendarMoment(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS then Z or +HH:MM / -HH:MM.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The minimum of 20 also leaves at least one character for the zone, which starts at position
    // 19.
    if (text.size() < 20 || !Digits(text, 0, 4, year) || text[4] != '-' ||
        !Digits(text, 5, 2, month) || text[7] != '-' || !Digits(text, 8, 2, day) ||
        text[10] != 'T' || !Digits(text, 11, 2, hour) || text[13] != ':' ||
        !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second)) {
        return std::nullopt;
    }
    // The month must be tested before DaysInMonth runs, since that uses it as a table index.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    std::int32_t offset = 0;
    const std::string_view zone = text.substr(19);
    if (zone != "Z") {
        int oh = 0, om = 0;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !Digits(zone, 1, 2, oh) ||
            zone[3] != ':' || !Digits(zone, 4, 2, om) || oh > 14 || om > 59) {
            return std::nullopt;
        }
        // The sign covers the minutes too: "-03:30" gives -210.
        offset = (zone[0] == '-' ? -1 : 1) * (oh * 60 + om);
    }
    CalendarMoment moment;
    moment.utcOffsetMinutes = offset;
    // The text names local time: universal time is that less the offset.
    moment.utcTicks = TicksFromCivil(year, month, day, hour, minute, second) -
                      std::int64_t{offset} * 60 * kTicksPerSecond;
    return moment;
}

std::string FormatCalendarMoment(const CalendarMoment& moment) {
    const std::int64_t local = moment.localTicks();
    // Rounds down, so that a moment before year 1 lands in the second that contains it: -1 tick is
    // second -1, not 0. Fractions of a second are not written.
    std::int64_t seconds = local / kTicksPerSecond - (local % kTicksPerSecond < 0 ? 1 : 0);
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // The remainder takes the sign of a negative count; second -1 becomes 86399 of the day before,
    // 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const Civil civil = CivilFromDays(days - kEpochDays);
    char buffer[64];
    const int offset = moment.utcOffsetMinutes;
    const int absOffset = offset < 0 ? -offset : offset;
    if (offset == 0) {
        std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02lld:%02lld:%02lldZ",
                      static_cast<long long>(civil.year), civil.month, civil.day,
                      static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                      static_cast<long long>(rest % 60));
    } else {
        std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02lld:%02lld:%02lld%c%02d:%02d",
                      static_cast<long long>(civil.year), civil.month, civil.day,
                      static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                      static_cast<long long>(rest % 60), offset < 0 ? '-' : '+', absOffset / 60,
                      absOffset % 60);
    }
    return buffer;
}

CalendarClock::CalendarClock(Engine& owner) : engine_(owner) {
    // Dereferenced without a test, so kDefaultMoment must stay a text that ParseCalendarMoment
    // accepts.
    fixed_ = *ParseCalendarMoment(kDefaultMoment);
    setAtUnscaled_ = engine_.time().unscaledTime;
}

CalendarClock& CalendarClock::Current() {
    return Engine::Current().Facility<CalendarClock>();
}

CalendarMoment CalendarClock::Now() {
    return Current().now();
}

CalendarMoment CalendarClock::now() const {
    if (real_) {
        return DeviceNow();
    }
    CalendarMoment moment = fixed_;
    const double elapsed = engine_.time().unscaledTime - setAtUnscaled_;
    // Computed from the total elapsed time at each call, so rounding errors do not add up over
    // frames.
    moment.utcTicks += static_cast<std::int64_t>(std::llround(elapsed * kTicksPerSecond));
    return moment;
}

void CalendarClock::UseRealClock() {
    real_ = true;
}

void CalendarClock::SetFixed(const CalendarMoment& moment) {
    real_ = false;
    fixed_ = moment;
    // Without a new starting point, the time elapsed since the previous setting would be added to
    // the new moment.
    setAtUnscaled_ = engine_.time().unscaledTime;
}

void CalendarClock::Advance(double seconds) {
    if (real_) {
        Log::Warning("calendar clock: the device's clock cannot be moved by " +
                     std::to_string(seconds) + " s; set a fixed clock first");
        return;
    }
    // The starting point stays, so the time already elapsed still counts on top of the shift.
    fixed_.utcTicks += static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond));
}

void CalendarClock::SetUtcOffset(std::int32_t minutes) {
    if (real_) {
        Log::Warning("calendar clock: the device's time zone is the device's to change");
        return;
    }
    fixed_.utcOffsetMinutes = minutes;
}

}  // namespace skirmish::engine
