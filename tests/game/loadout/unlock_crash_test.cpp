// Catalogue grants under SIGKILL: a process killed at any moment leaves each unlock, purchase
// and goods grant whole or absent.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loadout/unlock_item.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/temporary_store.h"
#include "progress/currency_manager.h"

namespace skirmish {
namespace {

// A child process applies grants to a store on disk until it is killed, and the parent then opens
// the same folder and checks that the counters, coins and unlock keys agree. The child reports
// "seq" through a pipe after each saved grant, which gives the parent a lower bound on what must
// have survived. The folder outlives each child, so every round continues from the state the last
// kill left.
constexpr int kStartCoins = 20;
// Kept below kCoinBag so that a purchase can be afforded: the first round goes 20 + 7 - 5 = 22,
// and the balance does not sink below the start.
constexpr int kSkinPrice = 5;
constexpr int kCoinBag = 7;

lastUnlockedItem Item(unlockeditemtype type, const std::string& name, int value, int weapon = 0) {
    lastUnlockedItem item;
    item._itemtype = type;
    item._name = name;
    item._value = value;
    item._weaponid = weapon;
    item.isPrimary = true;
    return item;
}

// Forever: a bag of coins and medikits granted as a reward, then a skin bought with coins
// (the charge, its unlock key and the count in one grant), each counted under "seq".
[[noreturn]] void UnlockUntilKilled(const std::filesystem::path& folder, int acks) {
    // The child leaves through _exit, which skips the exit handlers and static destructors it
    // shares with the parent. The codes 10, 11 and 12 tell a failed open, a failed grant and a
    // failed pipe write apart.
    engine::PreferenceStoreOpening opened = engine::PreferenceStore::Open(folder);
    if (!opened) {
        _exit(10);
    }
    engine::ScopedPreferenceStore installed(std::move(opened.store));
    engine::Engine engine;
    engine.CreateLiveScene("wallet").CreateObject("wallet")->AddComponent<CurrencyManager>(
        WalletData{kStartCoins, 0});
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const auto tell = [acks, &store](const GrantResult& result) {
        if (!result || !result.saved) {
            _exit(11);
        }
        const std::int32_t seq = store.GetInt("seq");
        // Sent only once the grant reports itself saved; sent any earlier, a number could reach
        // the parent for a grant that the kill then prevented. Four bytes fit in one atomic pipe
        // write.
        if (write(acks, &seq, sizeof seq) != sizeof seq) {
            _exit(12);
        }
    };
    for (;;) {
        tell(Grant("reward")
                 .Include(UnlockItemGrant(Item(unlockeditemtype::other, "Coin bag", kCoinBag)))
                 .Include(UnlockItemGrant(Item(unlockeditemtype::other, "Medikit", 1)))
                 .Add("seq", 1)
                 .Apply());
        // The count so far picks the next weapon number, so the keys run 0, 1, 2 without gaps,
        // also across restarts.
        const int bought = store.GetInt("bought");
        tell(Grant("buy skin")
                 .ChargeCoins(kSkinPrice)
                 .Include(UnlockItemGrant(Item(unlockeditemtype::weapon, "skin", 0, bought)))
                 .Add("bought", 1)
                 .Add("seq", 1)
                 .Apply());
    }
}

TEST(UnlockCrash, RandomKillsLeaveEveryUnlockWholeOrAbsent) {
    const char* fromEnv = std::getenv("SKIRMISH_CRASH_KILLS");
    const int kills = fromEnv ? std::atoi(fromEnv) : 20;
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed() + 11);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    engine::TemporaryFolder folder;
    std::int32_t acknowledged = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const std::vector<std::int32_t> acks = engine::prefs_test::KillChildAfter(
            static_cast<useconds_t>(delayUs(random)),
            [&folder](int pipe) { UnlockUntilKilled(folder.path(), pipe); });
        // A fatal assertion inside a helper only leaves that helper, so the loop has to stop here
        // itself.
        ASSERT_FALSE(::testing::Test::HasFailure()) << "after kill " << kill;
        // A child killed before its first report sends nothing, and the older bound still holds.
        if (!acks.empty()) {
            acknowledged = acks.back();
        }
        engine::LogCapture log;
        engine::PreferenceStoreOpening opened = engine::PreferenceStore::Open(folder.path());
        ASSERT_TRUE(opened) << opened.error;
        const engine::PreferenceStore& s = *opened.store;
        const int rewards = s.GetInt("healthKits");
        const int bought = s.GetInt("bought");
        SCOPED_TRACE("kill " + std::to_string(kill) + ": " + std::to_string(rewards) +
                     " rewards, " + std::to_string(bought) + " skins");
        // The store may be ahead, because the kill can land between the save and the report.
        ASSERT_GE(s.GetInt("seq"), acknowledged) << "an acknowledged grant was lost";
        ASSERT_EQ(s.GetInt("seq"), rewards + bought);
        // With 3 rewards and 2 skins this is 20 + 21 - 10 = 31. The default covers a kill before
        // the first grant.
        ASSERT_EQ(s.GetInt("Coins", kStartCoins),
                  kStartCoins + kCoinBag * rewards - kSkinPrice * bought);
        // Runs one past the count: with 2 bought, weapons 0 and 1 must be owned and weapon 2 must
        // not, which would show an unlock without its charge.
        for (int i = 0; i <= bought; ++i) {
            ASSERT_EQ(s.GetInt(SkinUnlockKey(true, i, 0)), i < bought ? 1 : 0) << i;
        }
        acknowledged = s.GetInt("seq");
    }
    std::printf("unlock crash test: %d kills, %d grants made, none kept in part\n", kills,
                acknowledged);
}

}  // namespace
}  // namespace skirmish
