// The game's side of the daily rewards: day d pays entry d - 1, gems through the wallet, and a
// claim is paid once, whatever happens to the process while it pays.
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/progress/progress_fixture.h"
#include "platform/core/calendar_clock.h"
#include "platform/core/calendar_period.h"
#include "platform/prefs/prefs_test_support.h"
#include "rewards/daily_reward_handler.h"

namespace skirmish {
namespace {

constexpr int kStartCoins = 100;
constexpr double kPeriodSeconds = 86400.0;

// Day d pays 10 d coins and one grenade, so the grenades count the claims.
std::vector<KV_Reward> Week() {
    std::vector<KV_Reward> days;
    for (int d = 1; d <= 7; ++d) {
        days.push_back({"DAY " + std::to_string(d),
                        "coin",
                        {{"Coins", 10 * d, true}, {"Grenades", 1, true}},
                        100});
    }
    return days;
}

// A wallet, the kit with `days` and the handler, in `scene`.
DailyRewardsKit* MakeDailyRewards(engine::Scene& scene, std::vector<KV_Reward> days) {
    scene.CreateObject("wallet")->AddComponent<CurrencyManager>(WalletData{kStartCoins, 5});
    auto* kit = scene.CreateObject("kit")->AddComponent<DailyRewardsKit>();
    kit->rewards = std::move(days);
    scene.CreateObject("handler")->AddComponent<DailyRewardHandler>();
    return kit;
}

class DailyRewardHandlerTest : public progress_test::ProgressTest {
protected:
    DailyRewardHandlerTest() {
        engine::CalendarClock::Current().SetFixed(
            *engine::ParseCalendarMoment("2026-12-25T10:00:00Z"));
    }
};

TEST_F(DailyRewardHandlerTest, DayOnePaysTheFirstEntryAndGemsGoThroughTheWallet) {
    Make("wallet")->AddComponent<CurrencyManager>(WalletData{kStartCoins, 5});
    auto* kit = Make("kit")->AddComponent<DailyRewardsKit>();
    kit->rewards = {{"GEMS", "gem", {{"Crystals", 10, true}}, 100},
                    {"COINS", "coin", {{"Coins", 7}}, 100}};
    engine::GameObject* marker = Make("available");
    auto* handler = scene_.CreateObject("menu")->AddComponent<DailyRewardHandler>();
    handler->_available = marker;
    handler->_timeText = Make("time")->AddComponent<engine::Text>();
    progress_test::WalletEvents events;
    engine_.RunFrames(2);
    EXPECT_TRUE(marker->activeSelf());
    ASSERT_TRUE(kit->ClaimPrize());
    EXPECT_EQ(Restart().GetInt("Crystals"), 15);
    EXPECT_EQ(events.gems, std::vector<std::string>{"Crystals"});
    engine_.RunFrames(2);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(handler->_timeText->text.substr(0, 5), "23:59");
    EXPECT_TRUE(log_.Contains("Prize Crystals : 15"));
}

TEST_F(DailyRewardHandlerTest, AClaimSurvivesARestartAndIsNotPaidAgain) {
    DailyRewardsKit* kit = MakeDailyRewards(scene_, Week());
    engine_.RunFrames(1);
    ASSERT_TRUE(kit->ClaimPrize());
    engine::PreferenceStore& after = Restart();
    EXPECT_EQ(after.GetInt("Coins"), kStartCoins + 10);
    EXPECT_EQ(after.GetInt(DailyRewardsKit::kLastDayKey), 1);
    EXPECT_FALSE(kit->ClaimPrize());
    EXPECT_EQ(after.GetInt("Coins"), kStartCoins + 10);
    EXPECT_EQ(after.GetInt("Grenades"), 1);
}

TEST_F(DailyRewardHandlerTest, AClaimThatCannotBePaidIsNotRecorded) {
    // A coin reward with no wallet in the run: the grant refuses, and the day stays due.
    auto* kit = scene_.CreateObject("kit")->AddComponent<DailyRewardsKit>();
    kit->rewards = Week();
    scene_.CreateObject("handler")->AddComponent<DailyRewardHandler>();
    engine_.RunFrames(1);
    EXPECT_FALSE(kit->ClaimPrize());
    EXPECT_FALSE(kit->lastRefusal().empty());
    EXPECT_TRUE(kit->CanClaim());
    EXPECT_EQ(Restart().GetInt("Grenades"), 0);
}

// The child: claims day after day forever (its clock set one period past the last claim each
// time), telling the parent the claims counted so far.
[[noreturn]] void ClaimUntilKilled(const std::filesystem::path& folder, int acks) {
    engine::PreferenceStoreOpening opened = engine::PreferenceStore::Open(folder);
    if (!opened) {
        _exit(10);
    }
    engine::ScopedPreferenceStore installed(std::move(opened.store));
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("daily");
    DailyRewardsKit* kit = MakeDailyRewards(scene, Week());
    engine.RunFrames(1);
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const engine::CalendarMoment start = *engine::ParseCalendarMoment("2026-12-25T10:00:00Z");
    for (;;) {
        const auto last = engine::ParseTickText(store.GetString(DailyRewardsKit::kLastClaimKey));
        engine::CalendarMoment now = start;
        if (last) {
            now.utcTicks =
                *last + static_cast<std::int64_t>(kPeriodSeconds + 1) * engine::kTicksPerSecond;
        }
        engine::CalendarClock::Current().SetFixed(now);
        if (!kit->ClaimPrize()) {
            _exit(11);
        }
        const std::int32_t claims = store.GetInt("Grenades");
        if (write(acks, &claims, sizeof claims) != sizeof claims) {
            _exit(12);
        }
    }
}

// Killed at random moments while it claims, and started again each time: the day counter, the
// claim moment and what was paid always agree, no acknowledged claim is lost, and the restarted
// game never pays the last claim a second time.
TEST(DailyRewardCrash, AKillDuringAClaimLeavesItPaidOnceOrNotAtAll) {
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed() + 25);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    engine::TemporaryFolder folder;
    std::int32_t acknowledged = 0;
    for (int kill = 0; kill < 20; ++kill) {
        const std::vector<std::int32_t> acks = engine::prefs_test::KillChildAfter(
            static_cast<useconds_t>(delayUs(random)),
            [&folder](int pipe) { ClaimUntilKilled(folder.path(), pipe); });
        ASSERT_FALSE(::testing::Test::HasFailure()) << "after kill " << kill;
        if (!acks.empty()) {
            acknowledged = acks.back();
        }
        engine::LogCapture log;
        engine::PreferenceStoreOpening opened = engine::PreferenceStore::Open(folder.path());
        ASSERT_TRUE(opened) << opened.error;
        engine::ScopedPreferenceStore installed(std::move(opened.store));
        engine::PreferenceStore& s = engine::PreferenceStore::Current();
        const int claims = s.GetInt("Grenades");
        SCOPED_TRACE("kill " + std::to_string(kill) + ": " + std::to_string(claims) + " claims");
        ASSERT_GE(claims, acknowledged) << "an acknowledged claim was lost";
        ASSERT_EQ(s.GetInt(DailyRewardsKit::kLastDayKey), claims == 0 ? 0 : (claims - 1) % 7 + 1);
        int paid = 0;
        for (int k = 1; k <= claims; ++k) {
            paid += 10 * ((k - 1) % 7 + 1);
        }
        ASSERT_EQ(s.GetInt("Coins", kStartCoins), kStartCoins + paid);

        // The game starts again at the moment of the last claim: nothing is due.
        if (const auto last = engine::ParseTickText(s.GetString(DailyRewardsKit::kLastClaimKey))) {
            engine::Engine engine;
            engine::CalendarClock::Current().SetFixed({*last, 0});
            DailyRewardsKit* kit = MakeDailyRewards(engine.CreateLiveScene("again"), Week());
            engine.RunFrames(1);
            ASSERT_FALSE(kit->ClaimPrize());
            ASSERT_EQ(s.GetInt("Grenades"), claims);
        }
        acknowledged = claims;
    }
    std::printf("daily reward crash test: 20 kills, %d claims, each paid once\n", acknowledged);
}

}  // namespace
}  // namespace skirmish
