// The shop: purchases that the wallet can, cannot or can exactly pay; video offers counting only
// completed videos; an owned thing asked about before it is paid again; the crate's queue; and
// the offers' and tracks' data files.
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../progress/progress_fixture.h"
#include "data/asset_registry.h"
#include "data/data_error.h"
#include "data/granted_items.h"
#include "loadout/item_visualizer.h"
#include "loadout/shop_item_btn.h"
#include "loadout/shop_manager.h"
#include "platform/core/game_object.h"
#include "platform/prefs/temporary_store.h"
#include "progress/currency_manager.h"

namespace skirmish {
namespace {

using engine::GameObject;

lastUnlockedItem Other(const std::string& name, int value, bool repeatable) {
    lastUnlockedItem item;
    item._name = name;
    item._value = value;
    item._addvalue = repeatable;
    return item;
}

lastUnlockedItem Skin(int weapon, int skin) {
    lastUnlockedItem item;
    item._name = "Rifle Gold";
    item._itemtype = unlockeditemtype::weapon;
    item.isPrimary = true;
    item._weaponid = weapon;
    item.skinId = skin;
    return item;
}

// A wallet of 100 coins and 10 gems, a shop whose videos the test plays, and its crate.
class ShopTest : public progress_test::ProgressTest {
protected:
    ShopTest() {
        Make("wallet")->AddComponent<CurrencyManager>(WalletData{100, 10});
        shop_ = Make("shop")->AddComponent<ShopManager>();
        crate_ = Make("crate")->AddComponent<ItemVisualizer>();
        crate_->_itemName = Make("name")->AddComponent<engine::Text>();
        crate_->_itemUnlockedText = Make("headline")->AddComponent<engine::Text>();
        shop_->_visualizer = crate_;
        shop_->_noCoinsNotice = Hidden("noCoins");
        shop_->_noGemsNotice = Hidden("noGems");
        shop_->_ownedDialogue = Hidden("owned");
        // A video is watched to its end only when the test says so.
        shop_->showRewardedVideo = [this](std::function<void()> onCompleted) {
            if (videoCompletes_) {
                onCompleted();
            }
        };
    }
    GameObject* Hidden(const std::string& name) {
        GameObject* object = Make(name);
        object->SetActive(false);
        return object;
    }
    ShopItemBtn& Offer(UnlockType type, float price, lastUnlockedItem item,
                       const std::string& counter = {}) {
        auto* button = Make("offer")->AddComponent<ShopItemBtn>();
        button->_item = ShopItem{counter, std::move(item), price, type};
        button->_shop = shop_;
        button->_priceText = Make("price")->AddComponent<engine::Text>();
        button->_ownedBadge = Hidden("ownedBadge");
        shop_->_buttons.emplace_back(button);
        button->UpdateUI();
        return *button;
    }

    ShopManager* shop_ = nullptr;
    ItemVisualizer* crate_ = nullptr;
    bool videoCompletes_ = true;
};

TEST_F(ShopTest, APurchaseChargesAndGrantsTogetherOnlyWhenTheWalletCovers) {
    struct Case {
        UnlockType type;
        int price;
        bool pays;
    };
    // The wallet holds 100 coins and 10 gems.
    for (const Case& c : {Case{UnlockType::coins, 60, true}, Case{UnlockType::coins, 41, false},
                          Case{UnlockType::coins, 40, true}, Case{UnlockType::gems, 11, false},
                          Case{UnlockType::gems, 10, true}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.price));
        const std::int32_t coins = store().GetInt("Coins"), gems = store().GetInt("Crystals");
        const std::int32_t grenades = store().GetInt("Grenades");
        Offer(c.type, static_cast<float>(c.price), Other("Grenade", 3, true)).OnBtnClick();
        const bool isCoins = c.type == UnlockType::coins;
        EXPECT_EQ(store().GetInt("Coins"), coins - (c.pays && isCoins ? c.price : 0));
        EXPECT_EQ(store().GetInt("Crystals"), gems - (c.pays && !isCoins ? c.price : 0));
        EXPECT_EQ(store().GetInt("Grenades"), grenades + (c.pays ? 3 : 0));
        EXPECT_EQ((isCoins ? shop_->_noCoinsNotice : shop_->_noGemsNotice)->activeSelf(), !c.pays);
        shop_->_noCoinsNotice->SetActive(false);
        shop_->_noGemsNotice->SetActive(false);
    }
    // Exactly the balance leaves 0 of both, and the purchases reached the disk.
    EXPECT_EQ(Restart().GetInt("Coins"), 0);
    EXPECT_EQ(store().GetInt("Crystals"), 0);
    EXPECT_EQ(store().GetInt("Grenades"), 9);
    // A reward-only offer is not sold at all.
    Offer(UnlockType::reward, 0.0f, Other("Gems", 50, true)).OnBtnClick();
    EXPECT_EQ(store().GetInt("Crystals"), 0);
}

TEST_F(ShopTest, AnOwnedSkinIsMarkedAndAskedAboutBeforeItIsPaidAgain) {
    store().SetInt("uPrimaryWeapons2skin1", 1);
    ShopItemBtn& owned = Offer(UnlockType::coins, 30, Skin(2, 1));
    EXPECT_TRUE(owned._ownedBadge->activeSelf());
    owned.OnBtnClick();
    EXPECT_TRUE(shop_->_ownedDialogue->activeSelf());
    EXPECT_EQ(store().GetInt("Coins"), 100) << "nothing paid before the answer";
    shop_->CancelBuyAgain();
    EXPECT_EQ(store().GetInt("Coins"), 100);
    // Bought again on purpose: it is charged and granted again, as any grant is.
    owned.OnBtnClick();
    shop_->ConfirmBuyAgain();
    EXPECT_EQ(store().GetInt("Coins"), 70);
    EXPECT_EQ(store().GetInt("uPrimaryWeapons2skin1"), 1);
    // Not owned: no question, and the badge appears once it is bought.
    ShopItemBtn& fresh = Offer(UnlockType::coins, 20, Skin(2, 2));
    EXPECT_FALSE(fresh._ownedBadge->activeSelf());
    fresh.OnBtnClick();
    EXPECT_EQ(store().GetInt("uPrimaryWeapons2skin2"), 1);
    EXPECT_TRUE(fresh._ownedBadge->activeSelf());
}

TEST_F(ShopTest, AVideoOfferCountsOnlyCompletedVideosAndARepeatableOneStartsOver) {
    ShopItemBtn& pack = Offer(UnlockType::videoAd, 3, Other("Coins", 500, true), "Pack");
    EXPECT_EQ(pack._priceText->text, "0/3");
    videoCompletes_ = false;  // closed early or no video: nothing counts
    pack.OnBtnClick();
    EXPECT_FALSE(store().HasKey("VideoAdsForItemPack"));
    videoCompletes_ = true;
    pack.OnBtnClick();
    pack.OnBtnClick();
    EXPECT_EQ(pack._priceText->text, "2/3");
    EXPECT_EQ(store().GetInt("Coins"), 100);
    pack.OnBtnClick();  // the third: paid, and the counter starts over in the same grant
    EXPECT_EQ(store().GetInt("Coins"), 600);
    EXPECT_EQ(Restart().GetInt("VideoAdsForItemPack"), 0);
    RunSeconds(0.3);
    EXPECT_EQ(pack._priceText->text, "0/3");
    EXPECT_TRUE(crate_->showing());

    // A one-off keeps its full counter, and each further video grants it again.
    ShopItemBtn& skin = Offer(UnlockType::videoAd, 2, Skin(1, 3), "Skin");
    skin.OnBtnClick();
    skin.OnBtnClick();
    EXPECT_EQ(store().GetInt("uPrimaryWeapons1skin3"), 1);
    skin.OnBtnClick();
    EXPECT_EQ(store().GetInt("VideoAdsForItemSkin"), 2);
    RunSeconds(0.3);
    EXPECT_EQ(crate_->n, 1 + 1 + 1) << "every grant joins the crate's queue";
}

TEST_F(ShopTest, AStoredVideoCountOutOfRangeIsReadInsideIt) {
    ShopItemBtn& pack = Offer(UnlockType::videoAd, 3, Other("Gems", 5, true), "Gems");
    for (const auto& [stored, shown] :
         std::vector<std::pair<int, std::string>>{{-4, "0/3"}, {2, "2/3"}, {2147483647, "3/3"}}) {
        SCOPED_TRACE(stored);
        store().SetInt("VideoAdsForItemGems", stored);
        pack.UpdateUI();
        EXPECT_EQ(pack._priceText->text, shown);
    }
    // A huge count is a paid-in-full offer: the next video pays once and starts over.
    pack.OnBtnClick();
    EXPECT_EQ(store().GetInt("Crystals"), 15);
    EXPECT_EQ(store().GetInt("VideoAdsForItemGems"), 0);
    EXPECT_TRUE(log_.Contains("\"VideoAdsForItemGems\" holds 2147483647"));
}

TEST_F(ShopTest, TheCrateShowsEveryItemOnceInOrderAndTheMenuComesBackAfterTheLast) {
    GameObject* menu = Make("menu");
    crate_->_objects.emplace_back(menu);
    crate_->_currentItemText = Make("current")->AddComponent<engine::Text>();
    crate_->_totalItemsText = Make("total")->AddComponent<engine::Text>();
    crate_->_closeBtn = Hidden("close");
    crate_->DisplayReward({}, true);
    EXPECT_FALSE(crate_->showing()) << "an empty queue shows nothing";
    crate_->DisplayReward({Other("Coins", 500, true), Skin(0, 1)}, true);
    // Handed over while the first crate opens: joins the end, and the total grows.
    crate_->DisplayReward({Other("Medikit", 1, false)}, true);
    EXPECT_EQ(crate_->_totalItemsText->text, "3");
    const std::vector<std::string> expected = {"1 You Have Received 500 Coins",
                                               "2 You Have Unlocked Rifle Gold",
                                               "3 You Have Unlocked Medikit"};
    for (const std::string& want : expected) {
        RunSeconds(2.0);
        EXPECT_FALSE(crate_->_closeBtn->activeSelf()) << "CLOSE comes once the item is up";
        RunSeconds(0.6);
        EXPECT_TRUE(crate_->_closeBtn->activeSelf());
        EXPECT_FALSE(menu->activeSelf());
        EXPECT_EQ(crate_->_currentItemText->text + " " + crate_->_itemUnlockedText->text + " " +
                      crate_->_itemName->text,
                  want);
        crate_->ClosePanel();
    }
    RunSeconds(0.1);
    EXPECT_FALSE(crate_->showing());
    EXPECT_TRUE(menu->activeSelf());
}

// The shipped offers and tracks load against the shipped catalogue, and a reward naming a
// thing the catalogue lacks fails naming the file and the field.
TEST(ShopAssetsTest, ShippedFilesLoadAndABrokenReferenceNamesFileAndField) {
    engine::TemporaryPreferenceStore prefs;
    engine::Engine engine;
    const std::filesystem::path folder = data::AssetDir();
    const ItemCatalogue catalogue = LoadItemCatalogue(folder);
    EXPECT_GE(LoadShopItems(folder / "shop.json", catalogue).size(), 10u);
    for (const char* track : {"battle_pass_free.json", "battle_pass_premium.json"}) {
        EXPECT_GE(LoadBattlePassRewards(folder / track, catalogue)._rewards.size(), 30u) << track;
    }
    struct Case {
        std::string reward;
        std::string field;
    };
    const Case cases[] = {
        {R"({"_name": "x", "_itemtype": "weapon", "isPrimary": true, "_weaponid": 99})",
         "_rewards[1]._weaponid"},
        {R"({"_name": "x", "_itemtype": "weapon", "isPrimary": true, "skinId": 40})",
         "_rewards[1].skinId"},
        {R"({"_name": "x", "_itemtype": "character", "_characterId": 50})",
         "_rewards[1]._characterId"},
        {R"({"_name": "Coins", "_value": 5, "_sp": "no_such_picture"})", "_rewards[1]._sp"},
        {R"({"_name": "Coins", "_value": 0})", "_rewards[1]._value"},
        {R"({"_name": "Coins", "_value": 5, "_itemtype": "coins"})", "_rewards[1]._itemtype"},
    };
    // A folder of its own, with the shipped pictures beside the file as the loader looks there.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "broken_battle_pass_track";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::create_directory_symlink(folder / "sprites", dir / "sprites");
    const std::filesystem::path file = dir / "track.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        std::ofstream(file) << R"({"_rewards": [{"_name": "Coins", "_value": 1}, )" << c.reward
                            << "]}";
        try {
            LoadBattlePassRewards(file, catalogue);
            ADD_FAILURE() << "loaded";
        } catch (const data::DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace skirmish
