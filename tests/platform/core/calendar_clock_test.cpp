// The calendar clock and the waiting periods read on it: moments written and read back, a fixed
// clock that a test can move, and the rules that keep a moved clock from paying early or
// locking a player out.
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/calendar_clock.h"
#include "platform/core/calendar_period.h"
#include "platform/core/engine.h"

namespace skirmish::engine {
namespace {

// Ten million ticks make a second: the epoch value below is 62135596800 s from year one to 1970.
// An hour is thus 36000000000 ticks, which needs 64 bits.
constexpr std::int64_t kHour = 3600 * kTicksPerSecond;

TEST(CalendarMoment, TicksCountFromTheFirstDayOfYearOne) {
    EXPECT_EQ(TicksFromCivil(1, 1, 1, 0, 0, 0), 0);
    // The Unix epoch in the platform's date-time ticks.
    EXPECT_EQ(TicksFromCivil(1970, 1, 1, 0, 0, 0), 621355968000000000);
    EXPECT_EQ(TicksFromCivil(2024, 3, 1, 0, 0, 0) - TicksFromCivil(2024, 2, 28, 0, 0, 0),
              48 * kHour);  // a leap year's February 29th lies between
}

TEST(CalendarMoment, ParsesUniversalAndOffsetTimesAndRefusesTheRest) {
    const std::optional<CalendarMoment> utc = ParseCalendarMoment("2026-12-25T10:00:00Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->utcTicks, TicksFromCivil(2026, 12, 25, 10, 0, 0));
    EXPECT_EQ(utc->utcOffsetMinutes, 0);
    // Local 11:00 an hour ahead of universal time is the same moment.
    const std::optional<CalendarMoment> paris = ParseCalendarMoment("2026-12-25T11:00:00+01:00");
    ASSERT_TRUE(paris);
    EXPECT_EQ(paris->utcTicks, utc->utcTicks);
    EXPECT_EQ(paris->utcOffsetMinutes, 60);
    // The sign covers the offset's minutes too: 05:30 plus 4:30 is 10:00. Were only the hours
    // negative, this would come out as 09:00.
    EXPECT_EQ(ParseCalendarMoment("2026-12-25T05:30:00-04:30")->utcTicks, utc->utcTicks);
    // In order: nothing at all, no zone, a 13th month, February 29th in a common year, hour 24, a
    // space for the T, a one-digit offset hour, text after the zone, and a word.
    for (const char* bad : {"", "2026-12-25T10:00:00", "2026-13-01T00:00:00Z",
                            "2027-02-29T00:00:00Z", "2026-12-25T24:00:00Z", "2026-12-25 10:00:00Z",
                            "2026-12-25T10:00:00+1:00", "2026-12-25T10:00:00Zjunk", "tomorrow"}) {
        EXPECT_FALSE(ParseCalendarMoment(bad)) << bad;
    }
    EXPECT_TRUE(ParseCalendarMoment("2028-02-29T23:59:59Z"));
}

TEST(CalendarMoment, FormatsWhatItParses) {
    // The offset has to survive along with the moment: the third text is already 07:59:59 on
    // January 1st 2000 in universal time, yet must come back as the last second of 1999.
    for (const char* text : {"2026-12-25T10:00:00Z", "2026-03-29T03:00:00+02:00",
                             "1999-12-31T23:59:59-08:00", "0001-01-01T00:00:00Z"}) {
        EXPECT_EQ(FormatCalendarMoment(*ParseCalendarMoment(text)), text);
    }
}

TEST(CalendarClock, AFixedClockMovesOnWithTheEnginesOwnTimeAndWhenATestMovesIt) {
    Engine engine;
    CalendarClock& clock = CalendarClock::Current();
    // A new engine starts with a fixed clock at kDefaultMoment, so tests do not depend on the day
    // they run.
    EXPECT_FALSE(clock.real());
    const CalendarMoment start = *ParseCalendarMoment(CalendarClock::kDefaultMoment);
    EXPECT_EQ(CalendarClock::Now().utcTicks, start.utcTicks);
    engine.RunFrames(60);  // one second of headless frames
    EXPECT_NEAR(static_cast<double>(CalendarClock::Now().utcTicks - start.utcTicks),
                static_cast<double>(kTicksPerSecond), kTicksPerSecond * 1e-3);

    // SetFixed() replaces the moment outright, so the second run above no longer shows. Advance()
    // takes seconds and may go backwards: -86400 is one day back.
    clock.SetFixed(*ParseCalendarMoment("2026-12-25T10:00:00Z"));
    clock.Advance(-86400.0);
    EXPECT_EQ(FormatCalendarMoment(CalendarClock::Now()), "2026-12-24T10:00:00Z");
    // A time-zone change shows another local time for the same moment.
    clock.SetUtcOffset(-300);
    EXPECT_EQ(FormatCalendarMoment(CalendarClock::Now()), "2026-12-24T05:00:00-05:00");
    EXPECT_EQ(CalendarClock::Now().utcTicks, TicksFromCivil(2026, 12, 24, 10, 0, 0));
}

TEST(CalendarClock, TheRealClockReadsTheDevice) {
    Engine engine;
    CalendarClock::Current().UseRealClock();
    const auto unix = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    const std::int64_t expected = TicksFromCivil(1970, 1, 1, 0, 0, 0) + unix * kTicksPerSecond;
    // The two clocks are read one after the other and unix holds whole seconds, hence the 5 s of
    // room. As doubles, ticks of this size are rounded to steps of 128, or 12.8 microseconds,
    // which does not matter here.
    EXPECT_NEAR(static_cast<double>(CalendarClock::Now().utcTicks), static_cast<double>(expected),
                5.0 * kTicksPerSecond);
}

TEST(CalendarPeriod, ReadsWaitingEndedOrRestarted) {
    const std::int64_t start = TicksFromCivil(2026, 12, 25, 10, 0, 0);
    const std::int64_t day = 24 * kHour;
    struct Case {
        const char* what;
        std::optional<std::int64_t> started;
        std::int64_t now;
        PeriodReading::State state;
        std::int64_t remaining;
    };
    // remaining is start + day - now: 1 a tick before the end, 0 at it, and 1 - 365 = -364 days a
    // year later. A start that lies ahead of the clock, or cannot be read, gives Restarted with
    // one full period; the plain sum would make the player whose clock went back a day wait two.
    const Case cases[] = {
        {"one tick before the end", start, start + day - 1, PeriodReading::State::Waiting, 1},
        {"exactly at the end", start, start + day, PeriodReading::State::Ended, 0},
        {"a year later: ended, once", start, start + 365 * day, PeriodReading::State::Ended,
         -364 * day},
        {"the clock set back a day", start, start - day, PeriodReading::State::Restarted, day},
        {"an unreadable start", std::nullopt, start, PeriodReading::State::Restarted, day},
    };
    for (const Case& c : cases) {
        const PeriodReading reading = ReadPeriod(c.started, c.now, day);
        EXPECT_EQ(reading.state, c.state) << c.what;
        EXPECT_EQ(reading.remainingTicks, c.remaining) << c.what;
    }
}

TEST(CalendarPeriod, TickTextsAreOneToNineteenPlainDigits) {
    EXPECT_EQ(ParseTickText("0"), 0);
    EXPECT_EQ(ParseTickText("639000000000000000"), 639000000000000000);
    // The largest signed 64-bit value has 19 digits and is still read. One more is refused, as is
    // the largest unsigned value, which would turn into -1 if it were merely cast.
    EXPECT_EQ(ParseTickText("9223372036854775807"), INT64_MAX);
    for (const char* bad : {"", "-1", "+5", " 5", "12a", "1e9", "9223372036854775808",
                            "18446744073709551615", "garbage"}) {
        EXPECT_FALSE(ParseTickText(bad)) << bad;
    }
    EXPECT_EQ(ParseTickText(TickText(123456789)), 123456789);
}

}  // namespace
}  // namespace skirmish::engine
