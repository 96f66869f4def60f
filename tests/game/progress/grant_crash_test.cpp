// Grants and match payouts under SIGKILL: a process killed at any moment leaves every grant
// whole or absent, never half.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/match_payout.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/temporary_store.h"
#include "progress/currency_manager.h"
#include "progress/grant.h"

namespace skirmish {
namespace {

constexpr int kCrashStartCoins = 100;
// A won TDM match with two kills: base 35, so 110 level and 35 rank experience and 70 coins.
constexpr MatchOutcome kCrashMatch{GameModeType::TDM, 0, 0, true, 2, 1, 0, 0, 0};
constexpr int kCrashLevelXp = 110;
constexpr int kCrashRankXp = 35;
constexpr int kCrashReward = 70;

// The child: forever, a bundle of goods (with coins), a purchase that charges coins and sets an
// unlock flag, and a match payout, each one grant that also counts itself under "seq". After
// each grant it tells the parent the new "seq" through `acks`.
[[noreturn]] void GrantUntilKilled(const std::filesystem::path& folder, int acks) {
    engine::PreferenceStoreOpening opened = engine::PreferenceStore::Open(folder);
    if (!opened) {
        std::fprintf(stderr, "grant crash child: %s\n", opened.error.c_str());
        _exit(10);
    }
    engine::ScopedPreferenceStore installed(std::move(opened.store));
    engine::Engine engine;
    engine.CreateLiveScene("wallet").CreateObject("wallet")->AddComponent<CurrencyManager>(
        WalletData{kCrashStartCoins, 0});
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    auto tell = [acks, &store](const GrantResult& result) {
        if (!result || !result.saved) {
            _exit(11);
        }
        const std::int32_t seq = store.GetInt("seq");
        if (write(acks, &seq, sizeof seq) != sizeof seq) {
            _exit(12);
        }
    };
    for (;;) {
        tell(Grant("goods")
                 .Add("seq", 1)
                 .Add("healthKits", 1)
                 .Add("Grenades", 2)
                 .AddCoins(3)
                 .Apply());
        const int purchases = store.GetInt("purchases");
        tell(Grant("purchase")
                 .Add("seq", 1)
                 .ChargeCoins(3)
                 .Add("purchases", 1)
                 .Set("uCharacters" + std::to_string(purchases), 1)
                 .Apply());
        Grant payout = ComputeMatchPayout(kCrashMatch, ReadPayoutStoredState(kCrashMatch)).payment;
        tell(payout.Add("seq", 1).Apply());
    }
}

// Kills a granting child at random moments, many times, each child carrying on from what the
// last one left. After every kill the store's counters must agree with each other exactly, as
// they do only if no grant was kept in part, and no acknowledged grant may be missing.
// SKIRMISH_CRASH_KILLS sets the number of kills.
TEST(GrantCrash, RandomKillsLeaveEveryGrantWholeOrAbsent) {
    const char* fromEnv = std::getenv("SKIRMISH_CRASH_KILLS");
    const int kills = fromEnv ? std::atoi(fromEnv) : 30;
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed() + 7);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    engine::TemporaryFolder folder;
    std::int32_t acknowledged = 0;
    for (int kill_ = 0; kill_ < kills; ++kill_) {
        const std::vector<std::int32_t> acks = engine::prefs_test::KillChildAfter(
            static_cast<useconds_t>(delayUs(random)),
            [&folder](int pipe) { GrantUntilKilled(folder.path(), pipe); });
        ASSERT_FALSE(::testing::Test::HasFailure()) << "after kill " << kill_;
        if (!acks.empty()) {
            acknowledged = acks.back();
        }

        engine::LogCapture log;
        engine::PreferenceStoreOpening opened = engine::PreferenceStore::Open(folder.path());
        ASSERT_TRUE(opened) << "kill " << kill_ << ": " << opened.error;
        const engine::PreferenceStore& s = *opened.store;
        const int goods = s.GetInt("healthKits");
        const int purchases = s.GetInt("purchases");
        const int matches = s.GetInt("MPmatches");
        SCOPED_TRACE("kill " + std::to_string(kill_) + ": " + std::to_string(goods) + " goods, " +
                     std::to_string(purchases) + " purchases, " + std::to_string(matches) +
                     " payouts");
        ASSERT_GE(s.GetInt("seq"), acknowledged) << "an acknowledged grant was lost";
        ASSERT_EQ(s.GetInt("seq"), goods + purchases + matches);
        ASSERT_EQ(s.GetInt("Grenades"), 2 * goods);
        ASSERT_EQ(s.GetInt("Coins", kCrashStartCoins),
                  kCrashStartCoins + 3 * goods - 3 * purchases + kCrashReward * matches);
        for (int i = 0; i < purchases + 1; ++i) {
            ASSERT_EQ(s.GetInt("uCharacters" + std::to_string(i)), i < purchases ? 1 : 0) << i;
        }
        ASSERT_EQ(s.GetInt("playerLevelXp"), kCrashLevelXp * matches);
        ASSERT_EQ(s.GetInt("playerRankXp"), kCrashRankXp * matches);
        ASSERT_EQ(s.GetInt("MPwins"), matches);
        ASSERT_EQ(s.GetInt("MPkills"), 2 * matches);
        ASSERT_EQ(s.GetInt("MPdeaths"), matches);
        acknowledged = s.GetInt("seq");  // the next child carries on from here
    }
    std::printf("grant crash test: %d kills, %d grants made, none kept in part\n", kills,
                acknowledged);
}

}  // namespace
}  // namespace skirmish
