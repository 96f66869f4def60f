// The battle pass: which tiers open at a level, claims that pay once (also across a restart and
// with bad stored values), claim-all premium first, the tier label and the premium pass's price.
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../progress/progress_fixture.h"
#include "loadout/item_visualizer.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "progress/currency_manager.h"
#include "progress/level_info.h"
#include "rewards/battle_pass_manager.h"

namespace skirmish {
namespace {

using engine::GameObject;

// Tier i of the free track pays i + 1 coins, of the premium track 10 * (i + 1) medikits.
BattlePassRewards Track(bool isFree, int tiers) {
    BattlePassRewards track;
    for (int i = 0; i < tiers; ++i) {
        lastUnlockedItem item;
        item._name = isFree ? "Coins" : "Medikit";
        item._value = isFree ? i + 1 : 10 * (i + 1);
        track._rewards.push_back(item);
    }
    return track;
}

engine::ObjectTemplate ButtonTemplate(bool withButton) {
    return {"reward", [withButton](GameObject& root) {
                if (withButton) {
                    root.AddComponent<BattlePassRewardBtn>();
                }
            }};
}

class BattlePassTest : public progress_test::ProgressTest {
protected:
    BattlePassTest() { Make("wallet")->AddComponent<CurrencyManager>(WalletData{0, 400}); }

    // The screen at `level` (stored experience), its tracks built and its bar run to the end.
    BattlePassManager& Open(int level, int tiers = 30, bool premiumTemplateHasButton = true) {
        int xp = 0;
        for (int l = 1; l < level; ++l) {
            xp += LevelInfo::XpToNextLevel(l);
        }
        store().SetInt("playerLevelXp", xp);
        GameObject* object = Make("pass");
        object->SetActive(false);
        auto* pass = object->AddComponent<BattlePassManager>();
        pass->_freeRewards = Track(true, tiers);
        pass->_premiumRewards = Track(false, tiers);
        pass->_freeRewardPrefab = ButtonTemplate(true);
        pass->_premiumRewardPrefab = ButtonTemplate(premiumTemplateHasButton);
        pass->_freeRewardsContainer = Make("free");
        pass->_premiumRewardsContainer = Make("premium");
        pass->_claimAllBtn = Make("claimAll");
        auto* crate = Make("crate")->AddComponent<ItemVisualizer>();
        crate->_itemName = Make("itemName")->AddComponent<engine::Text>();
        pass->_visualizer = crate;
        pass->_currentTireText = Make("tier")->AddComponent<engine::Text>();
        object->SetActive(true);
        RunUntilOpened(*pass);
        return *pass;
    }
    void RunUntilOpened(BattlePassManager& pass) {
        for (int frame = 0; frame < 60 * 60 && !pass.opened(); ++frame) {
            engine_.Tick();
        }
        ASSERT_TRUE(pass.opened()) << "the opening bar never reached the level";
    }
    static BattlePassRewardBtn& Button(BattlePassManager& pass, bool isFree, int tier) {
        return *(isFree ? pass._freeBpBtns : pass._premiumBpBtns)[static_cast<std::size_t>(tier)];
    }
    static bool ClaimShown(BattlePassRewardBtn& b) {
        return b._claimBtn && b._claimBtn->activeSelf();
    }
    void GivePremium() { store().SetInt("hasPremiumPass", 1); }
    // A tier at the level or above pays nothing, even when its claim is asked for directly.
    void ClaimBlocked(BattlePassManager& pass, int tier) {
        const std::int32_t coins = store().GetInt("Coins");
        pass.ClaimReward(Button(pass, true, tier));
        EXPECT_EQ(store().GetInt("Coins"), coins);
        EXPECT_FALSE(store().HasKey(BattlePassManager::ClaimKey(true, tier)));
    }
};

TEST_F(BattlePassTest, AtLevelLExactlyTheTiersBelowLAreOpenAndTheLabelHasTwoDigits) {
    for (const auto& [level, label] :
         std::vector<std::pair<int, std::string>>{{1, "01"}, {9, "09"}, {10, "10"}, {12, "12"}}) {
        SCOPED_TRACE(level);
        BattlePassManager& pass = Open(level);
        EXPECT_EQ(pass.currentLevel, level);
        EXPECT_EQ(pass._currentTireText->text, label);
        for (int tier = 0; tier < 30; ++tier) {
            BattlePassRewardBtn& b = Button(pass, true, tier);
            GameObject* claim = Make("claim");
            GameObject* locked = Make("locked");
            b._claimBtn = claim;
            b._locked = locked;
            pass.initReward(b);
            EXPECT_EQ(claim->activeSelf(), tier < level) << "tier " << tier;
            EXPECT_EQ(locked->activeSelf(), tier >= level) << "tier " << tier;
        }
        // A tier at the level pays nothing even when asked directly.
        ClaimBlocked(pass, level);
    }
    EXPECT_EQ(BattlePassManager::TierLabel(100), "100");
}

TEST_F(BattlePassTest, AClaimPaysOnceAcrossClicksAndARestart) {
    BattlePassManager& pass = Open(3);
    pass.ClaimReward(Button(pass, true, 1));
    pass.ClaimReward(Button(pass, true, 1));  // the second click of a double click
    EXPECT_EQ(store().GetInt("Coins"), 2);
    EXPECT_EQ(store().GetInt("FreeBpReward1"), 1);
    // Without the pass the premium tier pays nothing.
    pass.ClaimReward(Button(pass, false, 0));
    EXPECT_EQ(store().GetInt("healthKits"), 0);

    // The claim and its reward reached the disk together: the next run finds both, and its
    // screen does not pay the tier again.
    engine::PreferenceStore& next = Restart();
    EXPECT_EQ(next.GetInt("FreeBpReward1"), 1);
    EXPECT_EQ(next.GetInt("Coins"), 2);
    BattlePassManager& again = Open(3);
    again.ClaimReward(Button(again, true, 1));
    const std::deque<lastUnlockedItem> rest = again.ClaimAllRewards();
    ASSERT_EQ(rest.size(), 2u);  // tiers 0 and 2
    EXPECT_EQ(next.GetInt("Coins"), 2 + 1 + 3);
}

TEST_F(BattlePassTest, ClaimAllAtLevelFiveWithThePassGivesTenItemsPremiumFirst) {
    GivePremium();
    BattlePassManager& pass = Open(5);
    ItemVisualizer& crate = *pass._visualizer;
    pass.OnCalimAllBtn();
    EXPECT_EQ(crate.n, 10);
    EXPECT_EQ(store().GetInt("healthKits"), 10 + 20 + 30 + 40 + 50);
    EXPECT_EQ(store().GetInt("Coins"), 1 + 2 + 3 + 4 + 5);
    for (int tier = 0; tier < 5; ++tier) {
        EXPECT_EQ(store().GetInt(BattlePassManager::ClaimKey(false, tier)), 1);
        EXPECT_EQ(store().GetInt(BattlePassManager::ClaimKey(true, tier)), 1);
    }
    EXPECT_FALSE(store().HasKey("FreeBpReward5"));
    // The crate shows the premium tiers 0..4, then the free ones, each once.
    std::vector<std::string> shown;
    for (int item = 0; item < 10; ++item) {
        RunSeconds(2.6);
        shown.push_back(std::to_string(crate.n - static_cast<int>(crate.waiting())) + ":" +
                        (crate._itemName ? crate._itemName->text : ""));
        crate.ClosePanel();
    }
    const std::vector<std::string> expected = {
        "1:10 Medikit", "2:20 Medikit", "3:30 Medikit", "4:40 Medikit", "5:50 Medikit",
        "6:Coins",      "7:2 Coins",    "8:3 Coins",    "9:4 Coins",    "10:5 Coins"};
    EXPECT_EQ(shown, expected);
    RunSeconds(0.1);
    EXPECT_FALSE(crate.showing());
    // Claimed everything: a second claim-all hands over nothing and shows nothing.
    EXPECT_TRUE(pass.ClaimAllRewards().empty());
}

TEST_F(BattlePassTest, StoredValuesOtherThanOneNeverCountAsClaimedOrOwnedAndStillPayOnce) {
    for (const int bad : {-1, 2, 2147483647}) {
        SCOPED_TRACE(bad);
        store().SetInt("Coins", 0);
        store().SetInt("healthKits", 0);
        store().SetInt("hasPremiumPass", bad);
        store().SetInt("FreeBpReward0", bad);
        store().SetInt("PremiumBpReward0", 0);
        BattlePassManager& pass = Open(1);
        EXPECT_FALSE(pass.hasPremiumPass);
        EXPECT_TRUE(pass.ClaimAllRewards().size() == 1u) << "only the free tier 0";
        EXPECT_EQ(store().GetInt("FreeBpReward0"), 1);
        EXPECT_TRUE(pass.ClaimAllRewards().empty());
        EXPECT_EQ(store().GetInt("Coins"), 1);
        EXPECT_EQ(store().GetInt("healthKits"), 0);
        EXPECT_TRUE(log_.Contains("\"FreeBpReward0\" holds " + std::to_string(bad)));
    }
}

TEST_F(BattlePassTest, ThePremiumPassCostsItsGemsOnceAndOpensThePremiumTrack) {
    store().SetInt("Crystals", BattlePassManager::kPremiumPassGems - 1);
    BattlePassManager& pass = Open(2);
    GameObject* noGems = Make("noGems");
    noGems->SetActive(false);
    pass._noGemsNotice = noGems;
    pass.UnlockPremiumBattlePass();
    EXPECT_FALSE(pass.hasPremiumPass);
    EXPECT_TRUE(noGems->activeSelf());
    EXPECT_EQ(store().GetInt("Crystals"), BattlePassManager::kPremiumPassGems - 1);

    store().SetInt("Crystals", BattlePassManager::kPremiumPassGems);  // exactly enough
    pass.UnlockPremiumBattlePass();
    EXPECT_TRUE(pass.hasPremiumPass);
    EXPECT_EQ(store().GetInt("Crystals"), 0);
    EXPECT_EQ(Restart().GetInt("hasPremiumPass"), 1);
    pass.UnlockPremiumBattlePass();  // owned: nothing more is charged
    EXPECT_EQ(store().GetInt("Crystals"), 0);
    // The bar runs again and now refreshes the premium buttons.
    RunUntilOpened(pass);
    GameObject* claim = Make("claim");
    claim->SetActive(false);
    Button(pass, false, 1)._claimBtn = claim;
    pass.initReward(Button(pass, false, 1));
    EXPECT_TRUE(claim->activeSelf());
}

TEST_F(BattlePassTest, ATemplateWithoutAButtonIsSkippedWithAWarning) {
    BattlePassManager& pass = Open(3, 4, /*premiumTemplateHasButton=*/false);
    EXPECT_EQ(pass._freeBpBtns.size(), 4u);
    EXPECT_TRUE(pass._premiumBpBtns.empty());
    EXPECT_TRUE(log_.Contains("has no reward button"));
}

}  // namespace
}  // namespace skirmish
