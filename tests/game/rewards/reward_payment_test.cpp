// Paying a reward bundle: entries in order, the base an entry without addValue inherits, and
// the wallet's part, in the two variants the daily rewards and the wheel use.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/progress/progress_fixture.h"
#include "rewards/kv_reward.h"
#include "rewards/reward_assets.h"

namespace skirmish {
namespace {

// Each test starts with a wallet of 100 coins and 10 gems, the base of the expected balances
// below.
class RewardPaymentTest : public progress_test::ProgressTest {
protected:
    RewardPaymentTest() {
        Make("wallet")->AddComponent<CurrencyManager>(WalletData{100, 10});
        store().Flush();
    }
    // A member is built before the constructor body runs, so this already listens while the wallet
    // is made. The exact lists compared below therefore also require that making the wallet raises
    // no event.
    progress_test::WalletEvents events_;
};

TEST_F(RewardPaymentTest, EntriesPayInOrderAndANonAddingEntryTakesTheLastBase) {
    struct Case {
        const char* what;
        std::vector<multiReward> entries;
        int grenades, healthKits;  // stored before: 5 and 3
        int grenadesAfter, healthKitsAfter;
    };
    // The third case ends at 0 + 4 = 4, so the 3 stored before is overwritten, not added to. In
    // the last case both entries count: 5 + 2 + 3 = 10, where starting twice from the stored 5
    // would leave 8.
    const Case cases[] = {
        {"two adding entries", {{"Grenades", 2, true}, {"healthKits", 1, true}}, 5, 3, 7, 4},
        // The base 5 read for the grenades carries over to the health kits.
        {"a non-adding entry after an adding one",
         {{"Grenades", 2, true}, {"healthKits", 1, false}},
         5,
         3,
         7,
         6},
        {"a non-adding entry first takes base 0", {{"healthKits", 4, false}}, 5, 3, 5, 4},
        {"the same key twice", {{"Grenades", 2, true}, {"Grenades", 3, true}}, 5, 3, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().SetInt("Grenades", c.grenades);
        store().SetInt("healthKits", c.healthKits);
        KV_Reward reward{"bundle", "", c.entries, 100};
        for (const RewardVariant variant : {RewardVariant::Daily, RewardVariant::SpinWheel}) {
            // Applying the first variant changed both counts, so they are put back here; otherwise
            // the wheel's pass of the first case would start from 7 and 4.
            store().SetInt("Grenades", c.grenades);
            store().SetInt("healthKits", c.healthKits);
            ASSERT_TRUE(BuildRewardPayment(reward, variant).grant.Apply());
            EXPECT_EQ(store().GetInt("Grenades"), c.grenadesAfter);
            EXPECT_EQ(store().GetInt("healthKits"), c.healthKitsAfter);
        }
    }
}

TEST_F(RewardPaymentTest, CoinsGoThroughTheWalletAndGemsOnlyForTheDailyRewards) {
    // A non-adding coin entry still adds: coins are the wallet's whatever the record says.
    const KV_Reward reward{
        "gems and coins", "", {{"Crystals", 10, true}, {"Coins", 50, false}}, 100};
    const RewardPayment daily = BuildRewardPayment(reward, RewardVariant::Daily);
    ASSERT_TRUE(daily.grant.Apply());
    EXPECT_EQ(store().GetInt("Crystals"), 20);
    EXPECT_EQ(store().GetInt("Coins"), 150);
    EXPECT_EQ(events_.gems, std::vector<std::string>{"Crystals"});
    EXPECT_EQ(events_.coins, std::vector<std::string>{"Coins"});
    // The log line is not the wallet's balance. The coin entry does not add, so its line takes the
    // base 10 read for the gems, 10 + 50 = 60, while the wallet went from 100 to 150.
    EXPECT_EQ(daily.logLines,
              (std::vector<std::string>{"Prize Crystals : 20", "Prize Coins : 60"}));

    // On the wheel the gem key is written as any key: a missing balance reads 0, not the
    // wallet's start of 10. The counters still hear of it.
    engine::TemporaryPreferenceStore fresh;
    const RewardPayment wheel = BuildRewardPayment(
        KV_Reward{"gems", "", {{"Crystals", 5, true}}, 100}, RewardVariant::SpinWheel);
    ASSERT_TRUE(wheel.grant.Apply());
    // 0 + 5; counting from the wallet's start would give 15.
    EXPECT_EQ(fresh.store().GetInt("Crystals"), 5);
}

TEST(RewardAssets, TheShippedRewardsLoadAndBrokenOnesNameTheirFault) {
    const RewardAssets shipped = LoadRewardAssets(SKIRMISH_ASSET_DIR "/rewards.json");
    EXPECT_EQ(shipped.spinWheel.size(), 8u);
    EXPECT_EQ(shipped.dailyRewards.size(), 7u);
    EXPECT_EQ(shipped.freeSpinHours, 24.0f);
    EXPECT_EQ(shipped.spinWheel[7]._rewards.size(), 2u);
    EXPECT_EQ(shipped.spinWheel[1]._rewards[0].prefsValue, "Grenades");
    EXPECT_TRUE(shipped.spinWheel[1]._rewards[0].addValue);

    engine::TemporaryFolder folder;
    // Returns the loader's error text, or an empty string when the load succeeds. A search in the
    // empty string finds nothing, so a broken file that loads fails its check too.
    const auto fails = [&folder](const std::string& json) {
        const std::filesystem::path file = folder.path() / "rewards.json";
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before it is loaded. Each call replaces the previous contents.
        std::ofstream(file) << json;
        try {
            LoadRewardAssets(file);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // A daily half shared by all three broken files, which differ only in their wheel. Its last
    // brace closes dailyRewards; the one appended at each use closes the whole object.
    const std::string days = R"("dailyRewards": {"periodHours": 24, "days": [{"_name": "D"}]})";
    // Two sectors, so the count is enough and only the zero priorities are left to refuse.
    EXPECT_NE(fails(R"({"spinWheel": {"freeSpinHours": 24, "prizes": [{"_name": "A", "priority": 0},
              {"_name": "B", "priority": 0}]}, )" +
                    days + "}")
                  .find("none could be drawn"),
              std::string::npos);
    EXPECT_NE(
        fails(R"({"spinWheel": {"freeSpinHours": 24, "prizes": [{"_name": "A"}]}, )" + days + "}")
            .find("at least 2 sectors"),
        std::string::npos);
    // The misspelt key must be named in the error, not skipped as unknown.
    EXPECT_NE(fails(R"({"spinWheel": {"freeSpinHours": 24, "prizes": [{"_name": "A",
              "_rewards": [{"prefsValu": "Coins"}]}, {"_name": "B"}]}, )" +
                    days + "}")
                  .find("prefsValu"),
              std::string::npos);
}

}  // namespace
}  // namespace skirmish
