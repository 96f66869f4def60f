/*
 * Puts the shop, the battle pass and the crate presentation on one canvas, and opens them as
 * screens of their own. BuildShopScreens loads the offers and tracks, builds the three panels and
 * gives both managers the same visualizer. BeginScreen prepares a scene with a wallet and a canvas
 * that is still switched off, and each opening function then opens its panel and switches the
 * canvas on. That order lets the widgets wake with their references already set.
 */
#include "scenes/shop_screens.h"

#include <deque>

#include "data/asset_registry.h"
#include "data/granted_items.h"
#include "data/wallet_data.h"
#include "loadout/item_visualizer.h"
#include "loadout/shop_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/modal_panel.h"
#include "progress/currency_manager.h"
#include "rewards/battle_pass_manager.h"
#include "scenes/battle_pass_panel.h"
#include "scenes/crate_presentation.h"
#include "scenes/hud_layout.h"
#include "scenes/scene_videos.h"
#include "scenes/shop_panel.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

ShopScreens BuildShopScreens(engine::Scene& scene, GameObject& canvas, const SceneVideos& videos) {
    // The registry must already hold the item catalogue, since the offers and the reward tracks
    // are all read against it.
    data::AssetRegistry& assets = data::AssetRegistry::Current();
    const ItemCatalogue& catalogue = *assets.Get<ItemCatalogue>();
    ShopScreens built;
    built.shop = BuildShopPanel(scene, canvas,
                                LoadShopItems(assets.folder() / "shop.json", catalogue), videos);
    built.pass = BuildBattlePassPanel(
        scene, canvas, LoadBattlePassRewards(assets.folder() / "battle_pass_free.json", catalogue),
        LoadBattlePassRewards(assets.folder() / "battle_pass_premium.json", catalogue));
    // Last, so it is drawn over both; neither takes input while it is up.
    built.crate = BuildCratePresentation(scene, canvas, {});
    built.cratePanel = built.crate->_Panels.get();
    built.shop->_visualizer = built.crate;
    built.pass->_visualizer = built.crate;
    // Adds the crate panel to the panels a modal already watches, next to the shop's own dialogue.
    // The test lets a panel without a modal pass unchanged.
    for (GameObject* panel : {built.shop->_panel.get(), built.pass->_panel.get()}) {
        if (auto* modal = panel->GetComponent<engine::ModalPanel>()) {
            modal->panels.emplace_back(built.cratePanel);
        }
    }
    return built;
}

namespace {

// A plain screen with the run's wallet and videos, built whole before any of it wakes.
struct Screen {
    engine::Scene& scene;
    GameObject* canvas;
    ShopScreens built;
};

Screen BeginScreen(const char* name, const char* reopen, bool passOpener) {
    engine::Scene& scene = engine::Engine::Current().CreateLiveScene(name);
    // The wallet is an object of its own outside the canvas, so switching the canvas off below
    // does not hold it back.
    scene.CreateObject("Wallet")->AddComponent<CurrencyManager>(
        *data::AssetRegistry::Current().Get<WalletData>());
    HudLayout ui(scene);
    GameObject* canvas =
        ui.Object(std::string(name) + "Canvas", nullptr, kCentre, {0.0f, 0.0f}, kScreen);
    // Switched off before anything is added, and left so for the caller to switch on.
    canvas->SetActive(false);
    canvas->AddComponent<engine::Canvas>()->referenceHeight = kScreen.y;
    ui.Panel("Backdrop", canvas, kCentre, {0.0f, 0.0f}, kBackdrop, true,
             engine::Color{0.07f, 0.09f, 0.13f, 1.0f});
    // Made before the panels so that they are drawn over it, which is why it has no action yet:
    // the managers it opens do not exist until the next statement.
    GameObject* opener =
        ui.Button("Open", canvas, kCentre, {0.0f, 0.0f}, reopen, nullptr, {360.0f, 80.0f});
    Screen screen{scene, canvas, BuildShopScreens(scene, *canvas, AddSceneVideos(scene))};
    // The Refs are tested at each click, so a manager that has been destroyed is skipped. With
    // passOpener true only the battle pass can open, with false only the shop.
    opener->GetComponent<engine::Button>()->AddListener(
        [shop = engine::Ref<ShopManager>(screen.built.shop),
         pass = engine::Ref<BattlePassManager>(screen.built.pass), passOpener] {
            if (passOpener && pass) {
                pass->OpenBattlePass();
            } else if (!passOpener && shop) {
                shop->OpenShop();
            }
        });
    return screen;
}

}  // namespace

void OpenShopScreen(const CommandLine&) {
    Screen screen = BeginScreen("Shop", "SHOP", false);
    // Opened while the canvas is still off, so the panel is already open when the canvas wakes.
    screen.built.shop->OpenShop();
    screen.canvas->SetActive(true);
}

void OpenBattlePassScreen(const CommandLine&) {
    Screen screen = BeginScreen("BattlePass", "BATTLE PASS", true);
    screen.built.pass->OpenBattlePass();
    screen.canvas->SetActive(true);
}

void OpenCrateScreen(const CommandLine&) {
    Screen screen = BeginScreen("Crate", "SHOP", false);
    screen.built.shop->OpenShop();
    screen.canvas->SetActive(true);
    // One sample for each kind of reward: a weapon skin, an amount with _addvalue set, and a
    // character. The coins leave _itemtype at its default.
    lastUnlockedItem skin;
    skin._name = "Assault Rifle Gold";
    skin._itemtype = unlockeditemtype::weapon;
    skin.isPrimary = true;
    skin.skinId = 4;
    skin._sp = "weapon_assault";
    lastUnlockedItem coins;
    coins._name = "Coins";
    coins._value = 500;
    coins._addvalue = true;
    coins._sp = "coin";
    lastUnlockedItem character;
    character._name = "Ghost";
    character._itemtype = unlockeditemtype::character;
    character._characterId = 3;
    character._sp = "avatar_03";
    // Comes after the canvas is switched on, so the presentation starts on live objects, over the
    // open shop.
    screen.built.crate->DisplayReward({skin, coins, character}, true);
}

}  // namespace skirmish
