// Granting catalogue items and buying them: every unlock through the one grant path.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../progress/progress_fixture.h"
#include "loadout/unlock_item.h"
#include "progress/currency_manager.h"

namespace skirmish {
namespace {

// A wallet with 100 coins and 10 gems.
class UnlockTest : public progress_test::ProgressTest {
protected:
    UnlockTest() {
        Make("wallet")->AddComponent<CurrencyManager>(WalletData{100, 10});
        store().Flush();
    }
    static lastUnlockedItem Other(const std::string& name, int value) {
        lastUnlockedItem item;
        item._name = name;
        item._value = value;
        return item;
    }
    static lastUnlockedItem Skin(bool primary, int weapon, int skin) {
        lastUnlockedItem item;
        item._itemtype = unlockeditemtype::weapon;
        item.isPrimary = primary;
        item._weaponid = weapon;
        item.skinId = skin;
        return item;
    }
};

TEST_F(UnlockTest, AnOtherItemPaysTheStockOfTheFirstWordItsNameHolds) {
    struct Case {
        std::string name;
        const char* key;  // the stock that receives the value
    };
    const Case cases[] = {
        {"50 Gems", "Crystals"},
        {"Gems and a Grenade", "Crystals"},  // the first rule that matches wins
        {"Grenade Medikit", "Grenades"},
        {"Medikit x2", "healthKits"},
        {"Bag of gold", "Coins"},  // no word: coins
        {"50 gems", "Coins"},      // the match is case-sensitive
        {"grenades", "Coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t before = store().GetInt(c.key, 0);
        const std::int32_t coins = store().GetInt("Coins"), gems = store().GetInt("Crystals");
        const GrantResult result = UnlockItem(Other(c.name, 5));
        ASSERT_TRUE(result) << result.refusal;
        EXPECT_TRUE(result.saved);
        EXPECT_EQ(store().GetInt(c.key, 0), before + 5);
        ASSERT_EQ(result.changes.size(), 1u) << "only the one stock moves";
        EXPECT_EQ(store().GetInt("Coins") + store().GetInt("Crystals"),
                  coins + gems +
                      (std::string(c.key) == "Coins" || std::string(c.key) == "Crystals" ? 5 : 0));
    }
    // An other item adds whatever its _addvalue says, and adds again when granted again.
    lastUnlockedItem once = Other("Medikit", 2);
    once._addvalue = false;
    ASSERT_TRUE(UnlockItem(once));
    ASSERT_TRUE(UnlockItem(once));
    EXPECT_EQ(store().GetInt("healthKits"), 5 + 4);
}

TEST_F(UnlockTest, SkinsAndCharactersSetTheirOwnKeyAndOwnershipMeansExactlyOne) {
    // "skin" between the numbers keeps weapon 1 skin 10 apart from weapon 11 skin 0.
    ASSERT_TRUE(UnlockItem(Skin(true, 1, 10)));
    EXPECT_EQ(store().GetInt("uPrimaryWeapons1skin10"), 1);
    EXPECT_FALSE(store().HasKey("uPrimaryWeapons11skin0"));
    EXPECT_FALSE(IsUnlocked(SkinUnlockKey(true, 11, 0)));
    ASSERT_TRUE(UnlockItem(Skin(false, 0, 2)));
    EXPECT_EQ(store().GetInt("uSecondaryWeapons0skin2"), 1);
    EXPECT_FALSE(store().HasKey("uPrimaryWeapons0skin2"));

    lastUnlockedItem character;
    character._itemtype = unlockeditemtype::character;
    character._characterId = 3;
    EXPECT_FALSE(IsUnlocked("uCharacters3"));  // missing reads 0
    ASSERT_TRUE(UnlockItem(character));
    EXPECT_TRUE(IsUnlocked("uCharacters3"));
    store().SetInt("uCharacters4", 2);
    EXPECT_FALSE(IsUnlocked("uCharacters4"));  // only 1 is owned
    // Granting what is owned writes the same 1 again, and charges nothing.
    ASSERT_TRUE(UnlockItem(character));
    EXPECT_EQ(store().GetInt("uCharacters3"), 1);
    EXPECT_EQ(store().GetInt("Coins"), 100);
}

TEST_F(UnlockTest, APurchaseChargesAndUnlocksTogetherOrNotAtAll) {
    struct Case {
        bool gems;
        int price;
        bool bought;
    };
    // 100 coins and 10 gems: below, exactly and above the balance.
    const Case cases[] = {
        {false, 99, true}, {false, 1, true}, {false, 1, false}, {true, 10, true}, {true, 1, false}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string key = SkinUnlockKey(true, 2, n++);
        const char* balance = c.gems ? "Crystals" : "Coins";
        const std::int32_t before = store().GetInt(balance);
        const GrantResult r =
            c.gems ? BuyWithGems("skin", key, c.price) : BuyWithCoins("skin", key, c.price);
        SCOPED_TRACE(key);
        EXPECT_EQ(static_cast<bool>(r), c.bought) << r.refusal;
        EXPECT_EQ(IsUnlocked(key), c.bought);
        EXPECT_EQ(store().GetInt(balance), c.bought ? before - c.price : before);
        if (!c.bought) {
            EXPECT_NE(r.refusal.find(balance), std::string::npos) << r.refusal;
        }
    }
    // Everything bought is on disk.
    engine::PreferenceStore& next = Restart();
    EXPECT_EQ(next.GetInt("Coins"), 0);
    EXPECT_EQ(next.GetInt("Crystals"), 0);
    EXPECT_EQ(next.GetInt("uPrimaryWeapons2skin0"), 1);
}

}  // namespace
}  // namespace skirmish
