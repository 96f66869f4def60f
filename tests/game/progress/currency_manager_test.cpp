/*
 * Checks the wallet, the counters that display it and the loading of its start values. Balances
 * live in the preference store under key names, and the wallet reads and writes them there,
 * raising a coin or gem event that carries the key when a change goes through. The wallet tests
 * create a CurrencyManager with chosen start values, act on it, and compare the store, the
 * recorded events and the log. The last test needs no wallet and feeds good and bad JSON to the
 * loader.
 */
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/asset_registry.h"
#include "data/json_reader.h"
#include "data/wallet_data.h"
#include "platform/prefs/temporary_store.h"
#include "progress/currency_manager.h"
#include "progress/currency_ui.h"
#include "progress/pref_keys.h"
#include "progress_fixture.h"

namespace skirmish {
namespace {

// Coins first, then gems. The two values differ, so a mix-up of the currencies would show in the
// results.
constexpr WalletData kStart{500, 5};

// A wallet in the test scene, with every change event it raises recorded.
class WalletTest : public progress_test::ProgressTest {
protected:
    CurrencyManager* NewWallet(WalletData data = kStart) {
        return Make("wallet")->AddComponent<CurrencyManager>(data);
    }

    // The two references below are shorthand for the lists inside this recorder, which is declared
    // ahead of them.
    progress_test::WalletEvents events_;
    std::vector<std::string>& coinEvents = events_.coins;
    std::vector<std::string>& gemEvents = events_.gems;
};

TEST_F(WalletTest, AFirstWalletSeedsTheStartBalancesOnce) {
    CurrencyManager* wallet = NewWallet();
    EXPECT_EQ(CurrencyManager::instance().get(), wallet);
    // The fallback of -1 tells a missing key from a stored balance of 0.
    EXPECT_EQ(store().GetInt("Coins", -1), 500);
    EXPECT_EQ(store().GetInt("Crystals", -1), 5);
    EXPECT_EQ(store().GetInt("firstTimeUpdate", -1), 1);
    EXPECT_TRUE(coinEvents.empty());  // seeding is not a change anyone is told about
}

TEST_F(WalletTest, SeedingWithoutItsMarkerFillsInOnlyTheMissingBalance) {
    // A store that holds a balance but lost the marker (an older build's, or edited by hand).
    // The balance is below the start value: raising it would replace the player's own too.
    store().SetInt("Coins", 2);
    NewWallet();
    // Neither topping up to the start value (500) nor adding it (502) would leave 2 here.
    EXPECT_EQ(store().GetInt("Coins", -1), 2) << "a stored balance is never replaced";
    EXPECT_EQ(store().GetInt("Crystals", -1), 5) << "a missing one gets its start value";
    EXPECT_EQ(store().GetInt("firstTimeUpdate", -1), 1);
    EXPECT_EQ(store().PendingCount(), 0u) << "seeded in one saved grant";
    EXPECT_TRUE(log_.Contains("keeping the stored balance Coins = 2"));
}

TEST_F(WalletTest, SpendingExactlyTheBalanceLeavesZeroAndAnnouncesIt) {
    CurrencyManager* wallet = NewWallet();
    // The payment equals the balance, the largest one allowed: 500 - 500 leaves 0 and still raises
    // one event.
    wallet->SubtractCoins(500);
    wallet->SubtractGems(5);
    EXPECT_EQ(wallet->GetCoins(), 0);
    EXPECT_EQ(wallet->GetGems(), 0);
    EXPECT_EQ(coinEvents, std::vector<std::string>{"Coins"});
    EXPECT_EQ(gemEvents, std::vector<std::string>{"Crystals"});
    EXPECT_FALSE(log_.Contains("dont have enough"));
}

TEST_F(WalletTest, APaymentAboveTheBalanceIsRefusedSilentlyForTheCaller) {
    // Seeding with zeros makes a payment of 1 the smallest that goes too far. Refusal changes no
    // balance and raises no event; the log line is its only trace here.
    CurrencyManager* wallet = NewWallet(WalletData{0, 0});
    wallet->SubtractCoins(1);
    wallet->SubtractGems(1);
    EXPECT_EQ(wallet->GetCoins(), 0);
    EXPECT_EQ(wallet->GetGems(), 0);
    EXPECT_EQ(log_.Count("'dont have enough coins"), 2u);  // the same text for gems
    EXPECT_TRUE(coinEvents.empty());
    EXPECT_TRUE(gemEvents.empty());
}

TEST_F(WalletTest, AnyKeyButTheCoinKeyIsAGemKey) {
    CurrencyManager* wallet = NewWallet();
    // An unknown key is treated as gems in both respects: it starts from the gem default of 5, and
    // its event goes to the gem list under its own name.
    wallet->AddCurrency("healthKits", 3);  // missing: starts from the gem default
    EXPECT_EQ(store().GetInt("healthKits"), 5 + 3);
    EXPECT_EQ(gemEvents, std::vector<std::string>{"healthKits"});
    EXPECT_TRUE(coinEvents.empty());

    wallet->AddCurrency(wallet->_coinsPref, 20);
    EXPECT_EQ(wallet->GetCoins(), 520);
    EXPECT_EQ(coinEvents, std::vector<std::string>{"Coins"});
}

TEST_F(WalletTest, BalancesAreReadFromTheStoreEveryTime) {
    CurrencyManager* wallet = NewWallet();
    store().SetInt("Coins", 42);
    EXPECT_EQ(wallet->GetCoins(), 42);
    // A balance cached at seeding would give 508; reading the store first gives 42 + 8 = 50.
    wallet->AddCoins(8);
    EXPECT_EQ(store().GetInt("Coins"), 50);
}

TEST_F(WalletTest, ABalanceNeverWrapsToNegative) {
    CurrencyManager* wallet = NewWallet();
    // 500 plus the largest int would overflow, so the sum stops at the limit.
    wallet->AddCoins(std::numeric_limits<int>::max());
    EXPECT_EQ(wallet->GetCoins(), std::numeric_limits<int>::max());
    wallet->SubtractCoins(-1);  // a negative payment adds; it still stops at the limit
    EXPECT_EQ(wallet->GetCoins(), std::numeric_limits<int>::max());
    // The second call leaves the balance where it was, yet it raises an event: one for each
    // accepted call, not for each new value.
    EXPECT_EQ(coinEvents.size(), 2u);
}

TEST_F(WalletTest, TheWalletOutlivesItsSceneAndALaterCopyRemovesItself) {
    CurrencyManager* first = NewWallet();
    // Spending first gives a balance of 400, which neither 500 nor the copy's 9999 could be
    // mistaken for.
    first->SubtractCoins(100);
    engine_.RegisterScene(1, "menu", [](engine::Scene& scene) {
        scene.CreateObject("wallet")->AddComponent<CurrencyManager>(WalletData{9999, 9999});
    });
    engine_.LoadSceneAsync(1);
    // The load is asynchronous; these frames let it finish and the later copy remove itself before
    // the objects are counted.
    engine_.RunFrames(3);

    ASSERT_TRUE(CurrencyManager::instance());
    EXPECT_EQ(CurrencyManager::instance().get(), first);
    EXPECT_EQ(&first->gameObject().scene(), &engine_.persistentScene());
    EXPECT_EQ(engine_.FindObjectsOfType<CurrencyManager>().size(), 1u);
    EXPECT_EQ(first->GetCoins(), 400);  // not seeded again
    EXPECT_EQ(store().GetInt("Crystals"), 5);
}

TEST_F(WalletTest, CountersDrawOnceAndThenFollowTheChangeEvents) {
    CurrencyManager* wallet = NewWallet();
    engine::GameObject* panel = Make("panel");
    auto* ui = panel->AddComponent<CurrencyUi>();
    ui->_coinsText = panel->AddComponent<engine::Text>();
    ui->_gemsText = Make("gems")->AddComponent<engine::Text>();
    // The first frame draws the starting balances, since seeding raises no event that could do it.
    engine_.Tick();
    EXPECT_EQ(ui->_coinsText->text, "500");
    EXPECT_EQ(ui->_gemsText->text, "5");

    wallet->AddGems(2);
    // No frame has run since the change, so the event handler itself redraws the text.
    EXPECT_EQ(ui->_gemsText->text, "7");

    // A hidden panel misses changes and keeps its old number when shown again.
    panel->SetActive(false);
    wallet->AddCoins(25);
    panel->SetActive(true);
    engine_.Tick();
    EXPECT_EQ(ui->_coinsText->text, "500");
    // The stored balance is 525 while the text still says 500. The event makes the counter read
    // the balance again, so it shows 525 - 5 = 520 and not 495.
    wallet->SubtractCoins(5);
    EXPECT_EQ(ui->_coinsText->text, "520");
}

TEST_F(WalletTest, ACounterWithOnlyOneTextStillDrawsIt) {
    NewWallet();
    auto* ui = Make("panel")->AddComponent<CurrencyUi>();
    // _coinsText is left unset on purpose: the first draw has to skip it and still count as done.
    ui->_gemsText = Make("gems")->AddComponent<engine::Text>();
    engine_.Tick();
    EXPECT_EQ(ui->_gemsText->text, "5");
    EXPECT_TRUE(ui->_updatedOnce);
}

TEST(WalletData, TheShippedAssetLoadsAndABadOneFailsNamingTheField) {
    engine::Engine engine;
    const WalletData& shipped = *data::AssetRegistry::Current().Get<WalletData>();
    EXPECT_GT(shipped._CoinDefaultValue, 0);
    EXPECT_GT(shipped._GemsDefaultValue, 0);

    engine::TemporaryFolder folder;
    struct Case {
        std::string json;
        std::string mentions;
    };
    // One case each for a missing field, a negative value, a wrong type and an unknown key, with
    // the text the error must contain.
    const std::vector<Case> cases = {
        {R"({"_GemsDefaultValue": 5})", "_CoinDefaultValue: is required"},
        {R"({"_CoinDefaultValue": 5, "_GemsDefaultValue": -1})", "_GemsDefaultValue"},
        {R"({"_CoinDefaultValue": "5", "_GemsDefaultValue": 1})", "expected an integer"},
        {R"({"_CoinDefaultValue": 5, "_GemsDefaultValue": 1, "coins": 3})", "coins: unknown"},
    };
    for (const Case& c : cases) {
        const auto file = folder.path() / "wallet.json";
        // The temporary stream closes at the end of this statement, so the JSON is fully written
        // before it is loaded. Each case overwrites the same file.
        std::ofstream(file) << c.json;
        try {
            LoadWalletData(file);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const data::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("wallet.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace skirmish
