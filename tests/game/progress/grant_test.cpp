// The one grant path of the meta-game: checked whole before anything is written, saved with one
// flush, announced once.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "progress/currency_manager.h"
#include "progress/grant.h"
#include "progress_fixture.h"

namespace skirmish {
namespace {

// A store with a wallet (start balances 100 coins, 10 gems) and every wallet event recorded.
class GrantTest : public progress_test::ProgressTest {
protected:
    GrantTest() {
        Make("wallet")->AddComponent<CurrencyManager>(WalletData{100, 10});
        store().Flush();
    }

    progress_test::WalletEvents events_;  // seeding the balances raises none
    std::vector<std::string>& coinEvents = events_.coins;
    std::vector<std::string>& gemEvents = events_.gems;
};

TEST_F(GrantTest, AChargeThatCannotBePaidRefusesTheWholeGrantAndChangesNothing) {
    store().SetInt("Grenades", 2);
    store().Flush();
    // The charge comes last, after changes that would each be fine alone.
    const GrantResult result = Grant("shop: crate")
                                   .AddCoins(50)
                                   .Add("Grenades", 5)
                                   .Set("uCharacters3", 1)
                                   .ChargeGems(11)
                                   .Apply();
    EXPECT_FALSE(result);
    EXPECT_NE(result.refusal.find("Crystals holds 10, the charge is 11"), std::string::npos)
        << result.refusal;
    EXPECT_TRUE(result.changes.empty());
    EXPECT_EQ(store().GetInt("Coins"), 100);
    EXPECT_EQ(store().GetInt("Grenades"), 2);
    EXPECT_FALSE(store().HasKey("uCharacters3"));
    EXPECT_EQ(store().PendingCount(), 0u);
    EXPECT_TRUE(coinEvents.empty());
    EXPECT_TRUE(gemEvents.empty());
}

TEST_F(GrantTest, ChangesApplyInOrderSoAGrantMayPayAndThenCharge) {
    // 100 coins cannot pay 130 alone; the 50 paid first in the same grant makes it affordable.
    const GrantResult result = Grant("spin").AddCoins(50).ChargeCoins(130).Apply();
    ASSERT_TRUE(result) << result.refusal;
    EXPECT_EQ(store().GetInt("Coins"), 20);
    ASSERT_EQ(result.changes.size(), 1u);  // one key, reported once with its net change
    EXPECT_EQ(result.Delta("Coins"), -80);
    EXPECT_EQ(coinEvents, std::vector<std::string>{"Coins"});  // once, not per change
}

TEST_F(GrantTest, AGrantReportsWhatChangedAndIsSavedBeforeItIsAnnounced) {
    store().SetInt("uStars03", 3);
    store().Flush();
    std::vector<int> savedCoinsAtEvent;
    auto probe = CurrencyManager::coinsChangedEvent().Subscribe([this, &savedCoinsAtEvent](auto&) {
        savedCoinsAtEvent.push_back(Restart().GetInt("Coins", -1));
    });
    const GrantResult result = Grant("battle pass tier 4")
                                   .AddCoins(25)
                                   .AddGems(2)
                                   .Add("healthKits", 3)
                                   .RaiseTo("uStars03", 1)  // never lowers
                                   .RaiseTo("uStars13", 0)  // not above the default: untouched
                                   .Set("hasPremiumPass", 1)
                                   .Apply();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(savedCoinsAtEvent, std::vector<int>{125});
    EXPECT_EQ(gemEvents, std::vector<std::string>{"Crystals"});

    struct Expected {
        const char* key;
        std::optional<int> before;
        int after;
    };
    const std::vector<Expected> expected = {{"Coins", 100, 125},
                                            {"Crystals", 10, 12},
                                            {"healthKits", {}, 3},
                                            {"hasPremiumPass", {}, 1}};
    ASSERT_EQ(result.changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.changes[i].key, expected[i].key);
        EXPECT_EQ(result.changes[i].before, expected[i].before) << expected[i].key;
        EXPECT_EQ(result.changes[i].after, expected[i].after) << expected[i].key;
    }
    engine::PreferenceStore& next = Restart();  // all of it reached the disk
    EXPECT_EQ(next.GetInt("healthKits"), 3);
    EXPECT_EQ(next.GetInt("uStars03"), 3);
    EXPECT_FALSE(next.HasKey("uStars13"));
}

TEST_F(GrantTest, ABalanceStopsAtTheLimitsInsteadOfWrapping) {
    store().SetInt("Coins", std::numeric_limits<int>::max() - 5);
    const GrantResult result = Grant("video offer").AddCoins(1000).Apply();
    ASSERT_TRUE(result);
    EXPECT_EQ(store().GetInt("Coins"), std::numeric_limits<int>::max());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "past the 32-bit range"));
}

TEST(GrantWithoutWallet, AMissingBalanceWithNoWalletToSeedItIsRefusedAndSaysSo) {
    engine::TemporaryPreferenceStore prefs;
    engine::Engine engine;
    engine::LogCapture log;
    const GrantResult result = Grant("daily reward").Add("Grenades", 1).AddCoins(10).Apply();
    EXPECT_FALSE(result);
    EXPECT_FALSE(prefs.store().HasKey("Grenades"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "grant 'daily reward' refused: Coins"));

    prefs.store().SetInt("Coins", 7);  // once the balance exists its start value is moot
    EXPECT_TRUE(Grant("daily reward").AddCoins(10).Apply());
    EXPECT_EQ(prefs.store().GetInt("Coins"), 17);
}

}  // namespace
}  // namespace skirmish
