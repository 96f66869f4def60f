// Battle-pass claims under SIGKILL: a process killed at any moment of a claim leaves the tier
// claimed and paid, or neither, so no tier is ever paid twice or claimed unpaid.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/temporary_store.h"
#include "progress/currency_manager.h"
#include "progress/level_info.h"
#include "rewards/battle_pass_manager.h"

namespace skirmish {
namespace {

constexpr int kCrashTiers = 100;

// Tier i pays i + 1 coins, so the coins say exactly which tiers were paid.
BattlePassRewards CoinTiers() {
    BattlePassRewards track;
    for (int i = 0; i < kCrashTiers; ++i) {
        lastUnlockedItem item;
        item._name = "Coins";
        item._value = i + 1;
        track._rewards.push_back(item);
    }
    return track;
}

// Claims every free tier in turn, telling the parent how many are claimed after each; then
// waits to be killed.
[[noreturn]] void ClaimTiersUntilKilled(const std::filesystem::path& folder, int acks) {
    engine::Log::SetQuiet(true);
    engine::PreferenceStoreOpening opened = engine::PreferenceStore::Open(folder);
    if (!opened) {
        _exit(10);
    }
    engine::ScopedPreferenceStore installed(std::move(opened.store));
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    int xp = 0;
    for (int level = 1; level <= kCrashTiers; ++level) {
        xp += LevelInfo::XpToNextLevel(level);
    }
    store.SetInt("playerLevelXp", xp);
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("pass");
    scene.CreateObject("wallet")->AddComponent<CurrencyManager>(WalletData{0, 0});
    engine::GameObject* object = scene.CreateObject("pass");
    object->SetActive(false);
    auto* pass = object->AddComponent<BattlePassManager>();
    pass->_freeRewards = CoinTiers();
    pass->_freeRewardPrefab = {
        "reward", [](engine::GameObject& root) { root.AddComponent<BattlePassRewardBtn>(); }};
    pass->_freeRewardsContainer = scene.CreateObject("free");
    object->SetActive(true);
    while (pass->_freeBpBtns.size() < static_cast<std::size_t>(kCrashTiers)) {
        engine.Tick();
    }
    for (int tier = 0; tier < kCrashTiers; ++tier) {
        pass->ClaimReward(*pass->_freeBpBtns[static_cast<std::size_t>(tier)]);
        std::int32_t claimed = 0;
        for (int t = 0; t < kCrashTiers; ++t) {
            claimed += store.GetInt(BattlePassManager::ClaimKey(true, t)) == 1 ? 1 : 0;
        }
        if (write(acks, &claimed, sizeof claimed) != sizeof claimed) {
            _exit(12);
        }
    }
    for (;;) {
        usleep(1000);
    }
}

TEST(BattlePassCrash, RandomKillsLeaveEveryClaimPaidOnceOrNotAtAll) {
    const char* fromEnv = std::getenv("SKIRMISH_CRASH_KILLS");
    const int kills = fromEnv ? std::atoi(fromEnv) : 12;
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed() + 17);
    std::uniform_int_distribution<int> delayUs(0, 80000);
    int midway = 0;  // kills that landed between the first claim and the last
    for (int kill = 0; kill < kills; ++kill) {
        // A fresh store each time, so every kill lands somewhere in the run of claims.
        engine::TemporaryFolder folder;
        std::int32_t acknowledged = 0;
        const std::vector<std::int32_t> acks = engine::prefs_test::KillChildAfter(
            static_cast<useconds_t>(delayUs(random)),
            [&folder](int pipe) { ClaimTiersUntilKilled(folder.path(), pipe); });
        ASSERT_FALSE(::testing::Test::HasFailure()) << "after kill " << kill;
        if (!acks.empty()) {
            acknowledged = acks.back();
        }
        engine::PreferenceStoreOpening opened = engine::PreferenceStore::Open(folder.path());
        ASSERT_TRUE(opened) << opened.error;
        const engine::PreferenceStore& s = *opened.store;
        int claimed = 0;
        std::int64_t owed = 0;
        for (int tier = 0; tier < kCrashTiers; ++tier) {
            if (s.GetInt(BattlePassManager::ClaimKey(true, tier)) == 1) {
                ++claimed;
                owed += tier + 1;
            }
        }
        SCOPED_TRACE("kill " + std::to_string(kill) + ": " + std::to_string(claimed) + " claimed");
        ASSERT_GE(claimed, acknowledged) << "an acknowledged claim was lost";
        ASSERT_EQ(s.GetInt("Coins"), owed) << "a claim paid without its mark, or twice";
        midway += claimed > 0 && claimed < kCrashTiers ? 1 : 0;
    }
    std::printf(
        "battle pass crash test: %d kills, %d of them between two claims; none paid a "
        "tier twice or claimed one unpaid\n",
        kills, midway);
}

}  // namespace
}  // namespace skirmish
