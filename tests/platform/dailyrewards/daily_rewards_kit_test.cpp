// The daily-rewards kit: the day counter and the claim timer on the calendar clock, what a
// claim tells the game, and what a moved clock or a damaged record does.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/calendar_clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/dailyrewards/daily_rewards_kit.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::engine {
namespace {

struct DayPrize {
    std::string _name;
    std::string _sp;
};

constexpr double kDay = 86400.0;

// A kit of three days on a fixed clock, recording every claimed day.
class DailyRewardsKitTest : public ::testing::Test {
protected:
    DailyRewardsKitTest() {
        kit_ = scene_.CreateObject("kit")->AddComponent<DailyRewards<DayPrize>>();
        kit_->rewards = {{"ONE", "coin"}, {"TWO", "gem"}, {"THREE", "medikit"}};
        claims_ = kit_->onClaimPrize.Subscribe([this](int day) { claimed_.push_back(day); });
        clock().SetFixed(*ParseCalendarMoment("2026-12-25T10:00:00Z"));
    }

    CalendarClock& clock() { return CalendarClock::Current(); }

    TemporaryPreferenceStore prefs_;
    Engine engine_;
    Scene& scene_ = engine_.CreateLiveScene("daily rewards");
    DailyRewards<DayPrize>* kit_ = nullptr;
    std::vector<int> claimed_;
    Subscription claims_;
    LogCapture log_;
};

TEST_F(DailyRewardsKitTest, ClaimsOnConsecutiveDaysWalkTheDaysAndWrapAfterTheLast) {
    EXPECT_EQ(DailyRewards<DayPrize>::Current(), kit_);
    EXPECT_EQ(kit_->GetReward(1)->_name, "ONE");  // day d is entry d - 1
    EXPECT_EQ(kit_->GetReward(4), nullptr);
    EXPECT_TRUE(kit_->CanClaim());  // a new player's day 1 is due at once
    ASSERT_TRUE(kit_->ClaimPrize());
    EXPECT_FALSE(kit_->ClaimPrize());  // once a period
    EXPECT_EQ(DailyRewardsKit::FormatTimeSpan(kit_->TimeUntilNextReward()), "24:00:00");
    for (int i = 0; i < 3; ++i) {
        clock().Advance(kDay + 60.0);
        ASSERT_TRUE(kit_->ClaimPrize()) << i;
    }
    EXPECT_EQ(claimed_, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(kit_->LastClaimedDay(), 1);
}

TEST_F(DailyRewardsKitTest, AMissedDayStartsTheStreakAgain) {
    ASSERT_TRUE(kit_->ClaimPrize());
    clock().Advance(kDay);
    ASSERT_TRUE(kit_->ClaimPrize());  // exactly when the period ends
    clock().Advance(2.5 * kDay);
    EXPECT_EQ(kit_->NextDay(), 1);
    ASSERT_TRUE(kit_->ClaimPrize());
    EXPECT_EQ(claimed_, (std::vector<int>{1, 2, 1}));
}

// After a claim of day 1, the clock or the record changes; the next claim must never come
// early, never wait more than one period from now, and never be lost.
TEST_F(DailyRewardsKitTest, AMovedClockOrADamagedRecordNeverPaysEarlyNorLocksOutLong) {
    struct Case {
        const char* what;
        double move;         // seconds the clock moves after the claim
        int offsetMinutes;   // the device's new time zone
        const char* stored;  // replaces the stored claim moment, when not null
        bool dueAtOnce;      // a reward may be claimed right away
        bool logged;         // the kit says it started the wait again
        int nextDay;
    };
    const Case cases[] = {
        {"clock set back a day", -kDay, 0, nullptr, false, true, 2},
        {"clock forward a year", 365 * kDay, 0, nullptr, true, false, 1},
        {"daylight saving: an hour ahead, a minute later", 60.0, 60, nullptr, false, false, 2},
        {"a trip twelve time zones east", 3600.0, 720, nullptr, false, false, 2},
        {"a garbage claim moment", 0.0, 0, "yesterday", false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryPreferenceStore store;
        clock().SetFixed(*ParseCalendarMoment("2026-12-25T10:00:00Z"));
        ASSERT_TRUE(kit_->ClaimPrize());
        claimed_.clear();
        log_.Clear();
        clock().Advance(c.move);
        clock().SetUtcOffset(c.offsetMinutes);
        if (c.stored) {
            store.store().SetString(DailyRewardsKit::kLastClaimKey, c.stored);
        }
        EXPECT_EQ(kit_->CanClaim(), c.dueAtOnce);
        EXPECT_EQ(log_.Contains(LogLevel::Warning, "starts again"), c.logged);
        EXPECT_EQ(kit_->NextDay(), c.nextDay);
        if (!c.dueAtOnce) {
            // At most one period from now, and the reward comes when it ends.
            const double wait = kit_->TimeUntilNextReward().TotalSeconds();
            EXPECT_GT(wait, 0.0);
            EXPECT_LE(wait, kDay);
            clock().Advance(wait);
        }
        ASSERT_TRUE(kit_->ClaimPrize());
        EXPECT_FALSE(kit_->ClaimPrize());  // and only once
        EXPECT_EQ(claimed_, std::vector<int>{c.nextDay});
    }
}

TEST_F(DailyRewardsKitTest, ARefusedClaimLeavesTheDayDue) {
    Subscription refuse =
        kit_->onClaimPrize.Subscribe([this](int) { kit_->RefuseClaim("no wallet"); });
    EXPECT_FALSE(kit_->ClaimPrize());
    EXPECT_EQ(kit_->lastRefusal(), "no wallet");
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "claim of day 1 was refused: no wallet"));
    refuse.Reset();
    EXPECT_TRUE(kit_->CanClaim());
    EXPECT_EQ(kit_->NextDay(), 1);
    ASSERT_TRUE(kit_->ClaimPrize());
    EXPECT_EQ(claimed_, (std::vector<int>{1, 1}));  // the refused one, then the paid one
}

TEST(DailyTimeSpan, FormatsHoursMinutesAndSeconds) {
    EXPECT_EQ(DailyRewardsKit::FormatTimeSpan({(3600 + 5 * 60 + 9) * kTicksPerSecond}), "01:05:09");
    EXPECT_EQ(DailyRewardsKit::FormatTimeSpan({-5 * kTicksPerSecond}), "00:00:00");
    EXPECT_EQ(DailyRewardsKit::FormatTimeSpan({100LL * 3600 * kTicksPerSecond}), "100:00:00");
}

}  // namespace
}  // namespace skirmish::engine
