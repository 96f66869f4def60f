// The weapon-skin and character screens as a player uses them: prices, purchases, videos,
// reward-only items and the choice that a match reads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../progress/progress_fixture.h"
#include "loadout/character_btn.h"
#include "loadout/character_display_manager.h"
#include "loadout/character_selection_manager.h"
#include "loadout/unlock_item.h"
#include "loadout/weapon_display_manager.h"
#include "loadout/weapon_skin_btn.h"
#include "loadout/weapon_skin_selection_manager.h"
#include "match/app_controller.h"
#include "platform/core/transform.h"
#include "player/gun_placement_manager.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

// Builds a skin whose price goes in through the constructor, since the other fields are set
// afterwards. Every skin gets the same stats; the damage of 75 is what the damage bar test reads
// as half full. The prefab's function adds nothing, so a shown model is an empty object.
WeaponSkin Skin(const std::string& name, UnlockType type, int price, int videos = 0) {
    WeaponSkin s(price);
    s.itemName = name;
    s._unlockType = type;
    s.videoAdcount = videos;
    s._stats = {75, 30, 250, 150};
    s._skinprefab = {name, [](engine::GameObject&) {}};
    return s;
}

// Five primary weapons; weapon 4 (set slot 12) has a skin of every kind.
ItemCatalogueAsset Catalogue() {
    auto c = std::make_shared<ItemCatalogue>();
    for (int i = 0; i < 5; ++i) {
        WeaponModelData w;
        w._weaponName = "Gun" + std::to_string(i);
        // Slots run from 8 to 12 while list indices run from 0 to 4, so a test can tell which of
        // the two numbers was stored.
        w._weaponId = 8 + i;
        w._skins = {Skin("Plain", UnlockType::coins, 0)};
        c->primary._weapons.push_back(w);
    }
    // The tests name these skins by index, so their order matters. The prices are set against the
    // fixture's wallet of 100 coins and 10 gems: Stripes costs half the coins, and Arctic costs
    // exactly all the gems.
    c->primary._weapons[4]._skins = {
        Skin("Plain", UnlockType::coins, 0),   Skin("Stripes", UnlockType::videoAd, 50, 3),
        Skin("Desert", UnlockType::coins, 30), Skin("Neon", UnlockType::reward, 0),
        Skin("Arctic", UnlockType::gems, 10),
    };
    for (const char* name : {"Rookie", "Ghost"}) {
        DPlayerSkinData d;
        d._skin = PlayerSkin(40);
        d._skin.itemName = name;
        // The name is a C string, so it is wrapped first; comparing the pointers would compare
        // addresses, not letters.
        d._skin._unlockType =
            std::string(name) == "Ghost" ? UnlockType::videoAd : UnlockType::coins;
        d._skin.videoAdcount = 2;
        d._skin._skinprefab = {name, [](engine::GameObject&) {}};
        c->characters._skins.push_back(d);
    }
    return c;
}

// A video service that plays when asked and is finished (or abandoned) by the test.
struct FakeVideos {
    // Completion callbacks of the videos asked for, oldest first. Dropping one without calling it
    // stands for a video closed early.
    std::vector<std::function<void()>> waiting;
    // The returned function keeps a pointer to this object, which must therefore stay in place for
    // as long as a screen may call it.
    RewardedVideoHook hook() {
        return [this](std::function<void()> done) { waiting.push_back(std::move(done)); };
    }
    // Needs a waiting video, since front() on an empty vector is undefined. The callback is moved
    // out and its entry erased before the call, so it may ask for another video without disturbing
    // the vector in use.
    void WatchToTheEnd() {
        auto done = std::move(waiting.front());
        waiting.erase(waiting.begin());
        done();
    }
};

// Gives each test a wallet, a small catalogue and videos under its own control. AppController's
// state is static and would carry over from one test to the next, so it is reset both before and
// after.
class SelectionScreenTest : public progress_test::ProgressTest {
protected:
    SelectionScreenTest() {
        AppController::ResetToDefaults();
        Make("wallet")->AddComponent<CurrencyManager>(WalletData{100, 10});
        store().Flush();
    }
    ~SelectionScreenTest() override { AppController::ResetToDefaults(); }

    // Starts hidden, so a control that is later seen as shown must have been switched on by the
    // screen.
    engine::GameObject* Control(const std::string& name) {
        engine::GameObject* o = Make(name);
        o->SetActive(false);
        return o;
    }
    engine::Text* Label(const std::string& name) {
        return Make(name)->AddComponent<engine::Text>();
    }
    // A missing object counts as hidden.
    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }

    // Builds the whole weapon-skin screen and runs its first frame. Every reference is set before
    // that frame, because the screen starts itself up in it. Tests then call initSkinUi to move to
    // the weapon and skin they need.
    WeaponSkinSelectionManager* SkinScreen() {
        engine::GameObject* screen = Make("WeaponSelection");
        auto* m = screen->AddComponent<WeaponSkinSelectionManager>();
        m->catalogue = catalogue;
        auto* stand = screen->AddComponent<WeaponDisplayManager>();
        stand->catalogue = catalogue;
        stand->_placeholder = Make("Placeholder");
        m->_WeaponDisplayer = stand;
        m->_content = Make("Skins");
        // The button's root gets its own Lock child, made in the same engine as the root, so no
        // two buttons share a lock.
        m->_weaponSkinBtnprefab = {"SkinBtn", [](engine::GameObject& root) {
                                       root.AddComponent<WeaponSkinBtn>()->_lock =
                                           root.engine().CreateObject("Lock", &root.transform());
                                   }};
        m->_selectBtn = Control("Select");
        m->_selectedBtn = Control("Selected");
        m->_unlockWithCoinsBtn = Control("Coins");
        m->_unlockWithAdsBtn = Control("Ads");
        m->_unlockWithGemsBtn = Control("Gems");
        m->_unlockWithRewardTip = Control("Tip");
        m->_noCashCoinsDialogue = Control("NoCoins");
        m->_noCashGemsDialogue = Control("NoGems");
        m->_coinsPriceText = Label("CoinsPrice");
        m->_gemsPriceText = Label("GemsPrice");
        m->_adsCountText = Label("AdsCount");
        m->_rewardTipText = Label("TipText");
        m->_weaponSkinNameText = Label("Name");
        m->_damageFillBar = Make("DamageBar")->AddComponent<engine::Image>();
        m->showRewardedVideo = videos.hook();
        engine_.RunFrames(1);  // its first frame: primary weapon 0, skin 0
        return m;
    }

    ItemCatalogueAsset catalogue = Catalogue();
    FakeVideos videos;
};

// Steps through the four locked skins of weapon 4 and then buys one. UnlockBtn's argument picks
// the way to pay: 0 for coins, 1 for a video, 2 for gems.
TEST_F(SelectionScreenTest, EachUnlockTypeShowsItsControlsAndAVideoSkinSellsForCoinsToo) {
    WeaponSkinSelectionManager* m = SkinScreen();
    m->initSkinUi(4, 0, true);
    struct Case {
        int skin;
        bool coins, ads, gems, tip;
    };
    // The columns follow the struct: coins, ads, gems, tip. Skin 1 is the only row with two
    // controls, as a video skin that also has a price of 50 coins.
    const Case cases[] = {{1, true, true, false, false},
                          {2, true, false, false, false},
                          {3, false, false, false, true},
                          {4, false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        m->TrySelectWeaponSkin(c.skin);
        EXPECT_EQ(Shown(m->_unlockWithCoinsBtn), c.coins);
        EXPECT_EQ(Shown(m->_unlockWithAdsBtn), c.ads);
        EXPECT_EQ(Shown(m->_unlockWithGemsBtn), c.gems);
        EXPECT_EQ(Shown(m->_unlockWithRewardTip), c.tip);
        EXPECT_FALSE(Shown(m->_selectBtn) || Shown(m->_selectedBtn));
    }
    // The loop ended on skin 4, so the video skin is selected again before its texts are read.
    m->TrySelectWeaponSkin(1);
    EXPECT_EQ(m->_coinsPriceText->text, "50");
    EXPECT_EQ(m->_adsCountText->text, "0/3");
    EXPECT_EQ(m->_weaponSkinNameText->text, "Gun4 Stripes");
    EXPECT_FLOAT_EQ(m->_damageFillBar->fillAmount, 0.5f);  // 75 of 150
    // Bought with coins like a coin skin; unlocking does not choose it.
    m->UnlockBtn(0);
    EXPECT_TRUE(IsUnlocked("uPrimaryWeapons4skin1"));
    EXPECT_EQ(store().GetInt("Coins"), 50);
    EXPECT_TRUE(Shown(m->_selectBtn));
    // The purchase took 100 - 50 = 50 coins and made the skin selectable, but the stored choice
    // must still be absent.
    EXPECT_FALSE(prefs::SelectedPrimaryWeapon.Exists());
}

TEST_F(SelectionScreenTest, ChoosingAnOwnedSkinStoresTheWeaponTheSkinAndTheSetSlot) {
    WeaponSkinSelectionManager* m = SkinScreen();
    // Marks the skin as owned before the screen is pointed at it, so that it opens as one that can
    // be selected.
    IntPref{"uPrimaryWeapons4skin2"}.Set(1);
    m->initSkinUi(4, 2, true);
    m->SelectSkin();
    EXPECT_EQ(prefs::SelectedPrimaryWeapon.Get(), 4);
    EXPECT_EQ(prefs::SelectedPrimaryWeaponSkin.Get(), 2);
    // The slot id, 8 + 4 = 12, and not the list index 4 stored under SelectedPrimaryWeapon.
    EXPECT_EQ(prefs::primaryWeapon.Get(), 12);
    EXPECT_TRUE(Shown(m->_selectedBtn));
    EXPECT_FALSE(Shown(m->_selectBtn));
    EXPECT_EQ(Restart().GetInt("primaryWeapon"), 12);  // on disk
}

TEST_F(SelectionScreenTest, OnlyCompletedVideosCountAndTheLastUnlocksAMomentLater) {
    WeaponSkinSelectionManager* m = SkinScreen();
    m->initSkinUi(4, 1, true);
    m->UnlockBtn(1);
    m->UnlockBtn(1);
    ASSERT_EQ(videos.waiting.size(), 2u);
    videos.waiting.clear();  // both closed before their end: nothing counts
    EXPECT_EQ(store().GetInt("VideoAdsForWeaponTrue_4_1"), 0);
    // Each round asks for one video and finishes it, so the label goes 1/3, 2/3, 3/3. The two
    // dropped videos above must not have moved it.
    for (int watched = 1; watched <= 3; ++watched) {
        m->UnlockBtn(1);
        videos.WatchToTheEnd();
        EXPECT_EQ(m->_adsCountText->text, std::to_string(watched) + "/3");
    }
    // Owned (and on disk) at once, shown after the video's screen has closed.
    EXPECT_TRUE(IsUnlocked("uPrimaryWeapons4skin1"));
    EXPECT_EQ(Restart().GetInt("uPrimaryWeapons4skin1"), 1);
    // The third video has already unlocked the skin in the store, but the controls change only
    // after a short delay. This checks the state before the delay ends, and the 0.25 seconds below
    // carry the test past it.
    EXPECT_TRUE(Shown(m->_unlockWithAdsBtn));
    RunSeconds(0.25);
    EXPECT_FALSE(Shown(m->_unlockWithAdsBtn));
    EXPECT_TRUE(Shown(m->_selectBtn));
    EXPECT_EQ(store().GetInt("Coins"), 100);
}

// Tries both currencies on the reward skin and expects the balances to stay at 100 and 10. It then
// checks both sides of the price limit: a balance equal to the price buys, and one coin less
// doesn't.
TEST_F(SelectionScreenTest, ARewardOnlySkinIsNeverSoldAndAPriceAboveTheBalanceShowsTheDialog) {
    WeaponSkinSelectionManager* m = SkinScreen();
    m->initSkinUi(4, 3, true);
    m->UnlockBtn(0);
    m->UnlockBtn(2);
    EXPECT_FALSE(IsUnlocked("uPrimaryWeapons4skin3"));
    EXPECT_EQ(store().GetInt("Coins"), 100);
    EXPECT_EQ(store().GetInt("Crystals"), 10);
    // 10 gems buy the gem skin exactly; the next gem purchase finds none left.
    m->TrySelectWeaponSkin(4);
    m->UnlockBtn(2);
    EXPECT_TRUE(IsUnlocked("uPrimaryWeapons4skin4"));
    EXPECT_FALSE(Shown(m->_noCashGemsDialogue));
    // One below the 30 coins that skin 2 costs, so the purchase must be refused and the 29 coins
    // left untouched.
    store().SetInt("Coins", 29);
    m->TrySelectWeaponSkin(2);
    m->UnlockBtn(0);
    EXPECT_TRUE(Shown(m->_noCashCoinsDialogue));
    EXPECT_FALSE(IsUnlocked("uPrimaryWeapons4skin2"));
    EXPECT_EQ(store().GetInt("Coins"), 29);
}

TEST_F(SelectionScreenTest, TheCharacterScreenOpensOnTheStoredCharacterAndAVideoUnlockIsKept) {
    prefs::selectedCharacter.Set(1);  // not owned: the screen still opens on it
    // Set before the screen's first frame, which reads where the player came from: after mode
    // selection the Next button is shown and the Home button stays hidden.
    AppController::_lastScreen = GameScreens::ModeSelection;
    engine::GameObject* screen = Make("CharacterSelection");
    auto* m = screen->AddComponent<CharacterSelectionManager>();
    m->catalogue = catalogue;
    m->_content = Make("List");
    m->_characterbtnprefab = {"CharacterBtn",
                              [](engine::GameObject& root) { root.AddComponent<CharacterBtn>(); }};
    m->_placeholder = Make("Stand");
    m->_unlockWithAdsBtn = Control("Ads");
    m->_unlockWithCoinsBtn = Control("Coins");
    m->_selectBtn = Control("Select");
    m->_homeBtn = Control("Home");
    m->_NextBtn = Control("Next");
    m->showRewardedVideo = videos.hook();
    engine_.RunFrames(1);
    EXPECT_EQ(m->_selectedid, 1);
    EXPECT_EQ(m->_characterBtns.size(), 2u);
    EXPECT_TRUE(Shown(m->_unlockWithAdsBtn));
    EXPECT_TRUE(Shown(m->_NextBtn));
    EXPECT_FALSE(Shown(m->_homeBtn));
    // Ghost needs two completed videos, so the second one unlocks it.
    for (int i = 0; i < 2; ++i) {
        m->UnlockBtn(1);
        videos.WatchToTheEnd();
    }
    // Owned before the wait: a screen left now keeps it.
    EXPECT_TRUE(IsUnlocked("uCharacters1"));
    // Destroyed before the delay after the last video is over. Running on for 0.3 seconds shows
    // that neither the unlock nor the count of 2 depends on the screen still being there.
    engine_.Destroy(screen);
    RunSeconds(0.3);
    EXPECT_EQ(Restart().GetInt("uCharacters1"), 1);
    EXPECT_EQ(Restart().GetInt("VideoAdsForChr1"), 2);
}

TEST_F(SelectionScreenTest, AMenuShowsTheStoredCharacterWithTheStandsWeaponInItsRightHand) {
    // A copy, so that giving the characters hands below leaves the fixture's own catalogue as it
    // was.
    auto dressed = std::make_shared<ItemCatalogue>(*catalogue);
    for (DPlayerSkinData& d : dressed->characters._skins) {
        d._skin._skinprefab = {
            d._skin.itemName, [](engine::GameObject& root) {
                // The display puts the stand in the right hand through this component, so the
                // test's characters need one with both attachment points set.
                auto* gun = root.AddComponent<GunPlacementManager>();
                gun->_rightHand = root.engine().CreateObject("RightHand", &root.transform());
                gun->_back = root.engine().CreateObject("Back", &root.transform());
            }};
    }
    prefs::selectedCharacter.Set(1);  // shown whether owned or not
    engine::GameObject* menu = Make("Menu");
    // Switched off while the component is added and wired, so that turning the menu on below is
    // what makes it show the character, with the catalogue, placeholder and stand already in
    // place.
    menu->SetActive(false);
    auto* display = menu->AddComponent<PlayerCharacterDisplayManager>();
    display->catalogue = dressed;
    display->_placeholder = Make("Placeholder");
    auto* stand = Make("Stand")->AddComponent<WeaponDisplayManager>();
    display->_WD = stand;
    menu->SetActive(true);
    // A plain pointer, good only while the menu is open. Closing the menu removes the character,
    // and after the next frame the display's own reference reads as null.
    engine::GameObject* shown = display->_lastchr.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "Ghost");
    EXPECT_EQ(shown->transform().parent(), &display->_placeholder->transform());
    const auto* gun = shown->GetComponent<GunPlacementManager>();
    EXPECT_TRUE(gun->hasWeapon && gun->gunInHand);
    EXPECT_EQ(stand->transform().parent(), &gun->_rightHand->transform());
    menu->SetActive(false);
    engine_.RunFrames(1);
    EXPECT_EQ(display->_lastchr.get(), nullptr);
}

}  // namespace
}  // namespace skirmish
