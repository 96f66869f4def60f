/*
 * Opens each reward panel as a screen of its own, under the main menu's scene number. The public
 * functions hand a build function to Open, which registers the scene and then asks the engine to
 * load it. When the scene is built, the wallet and canvas come first, then the caller's panel,
 * then the counters on top. An engine and an asset registry must be current by then.
 */
#include "scenes/reward_screens.h"

#include <functional>
#include <memory>

#include "app/command_line.h"
#include "data/asset_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/dailyrewards/daily_rewards_panel.h"
#include "platform/ui/canvas.h"
#include "progress/currency_manager.h"
#include "progress/currency_ui.h"
#include "rewards/daily_reward_handler.h"
#include "rewards/reward_ad_panels.h"
#include "rewards/reward_assets.h"
#include "rewards/spin_manager.h"
#include "scenes/daily_rewards_panel_view.h"
#include "scenes/hud_layout.h"
#include "scenes/reward_ad_panels_view.h"
#include "scenes/spin_wheel_panel.h"

namespace skirmish {

using namespace hud_style;
using engine::GameObject;

namespace {

// The menu's scene number: these panels live on the main menu.
constexpr int kMenuScene = 1;

// Called from inside the build functions, so the file is read when a scene is built and not when
// its screen is requested.
RewardAssets ShippedRewardAssets() {
    return LoadRewardAssets(data::AssetRegistry::Current().folder() / "rewards.json");
}

// A menu screen's canvas, with the wallet and its coin and gem counters in the top right.
GameObject& MenuCanvas(engine::Scene& scene) {
    // The wallet is made before any panel or counter of the scene. The registry must already hold
    // WalletData, as the result is dereferenced here.
    scene.CreateObject("Wallet")->AddComponent<CurrencyManager>(
        *data::AssetRegistry::Current().Get<WalletData>());
    HudLayout ui(scene);
    GameObject* canvas = ui.Object("MenuCanvas", nullptr, kCentre, {0.0f, 0.0f}, kScreen);
    canvas->AddComponent<engine::Canvas>()->referenceHeight = kScreen.y;
    // The first thing on the canvas, so that everything added later lies over it.
    ui.Panel("Backdrop", canvas, kCentre, {0.0f, 0.0f}, kBackdrop, true,
             engine::Color{0.07f, 0.09f, 0.13f, 1.0f});
    return *canvas;
}

// The counters go last, so they stay readable over any panel.
void WalletCounters(engine::Scene& scene, GameObject& canvas) {
    HudLayout ui(scene);
    // Centred 300 from the right edge and 520 wide, the bar ends 40 short of that edge.
    GameObject* bar = ui.Panel("WalletBar", &canvas, kTopRight, {-300.0f, -50.0f}, {520.0f, 70.0f},
                               true, kPanel, kRounded);
    auto* counters = bar->AddComponent<CurrencyUi>();
    ui.Picture("CoinIcon", bar, kLeft, {40.0f, 0.0f}, {52.0f, 52.0f}, "coin");
    // CurrencyUi gets both texts to write to; "0" is only their starting content.
    counters->_coinsText = ui.Text("Coins", bar, kLeft, {150.0f, 0.0f}, {160.0f, 56.0f}, "0", 34,
                                   engine::Text::Align::Left, true);
    ui.Picture("GemIcon", bar, kLeft, {290.0f, 0.0f}, {52.0f, 52.0f}, "gem");
    counters->_gemsText = ui.Text("Gems", bar, kLeft, {400.0f, 0.0f}, {160.0f, 56.0f}, "0", 34,
                                  engine::Text::Align::Left, true);
}

// `build` is moved into the scene's builder and runs after this function's caller may have
// returned, so it must own whatever it captures. Registration comes before the load, which looks
// the scene up by number.
void Open(std::function<void(engine::Scene&, GameObject&)> build) {
    engine::Engine& engine = engine::Engine::Current();
    engine.RegisterScene(kMenuScene, "Rewards", [build = std::move(build)](engine::Scene& scene) {
        GameObject& canvas = MenuCanvas(scene);
        build(scene, canvas);
        WalletCounters(scene, canvas);
    });
    engine.LoadSceneAsync(kMenuScene);
}

}  // namespace

// Starts with the wheel already open by taking the same two steps as a press on the entry button:
// hide the button, then open the panel.
void OpenSpinScreen(const CommandLine& /*options*/) {
    Open([](engine::Scene& scene, GameObject& canvas) {
        const RewardAssets assets = ShippedRewardAssets();
        HudLayout ui(scene);
        // The menu's control, under the panel: it gives way to the panel, and BACK brings it
        // back.
        auto manager = std::make_shared<engine::Ref<SpinManager>>();
        // The button's callback needs the manager, which is built after the button, and the button
        // itself, which doesn't exist until the call returns. Both therefore sit in shared holders
        // that are empty at first and filled in afterwards; the callback tests them before use.
        auto entry = std::make_shared<engine::Ref<GameObject>>();
        *entry = ui.Button("OpenSpinWheel", &canvas, kCentre, {0.0f, 0.0f}, "SPIN WHEEL",
                           [manager, entry] {
                               if (*manager && *entry) {
                                   (*entry)->SetActive(false);
                                   (*manager)->OpenSpinPanel();
                               }
                           },
                           {420.0f, 120.0f});
        *manager = BuildSpinWheelPanel(scene, canvas, assets.spinWheel, assets.freeSpinHours);
        // BACK is found by its object name. If that name changes in the panel's builder, no
        // listener is added and the entry button stays hidden after the panel closes.
        if (engine::Transform* back = (*manager)->transform().Find("SpinBack")) {
            back->gameObject().GetComponent<engine::Button>()->AddListener([entry] {
                if (*entry) {
                    (*entry)->SetActive(true);
                }
            });
        }
        (*entry)->SetActive(false);
        (*manager)->OpenSpinPanel();
    });
}

void OpenDailyRewardsScreen(const CommandLine& /*options*/) {
    Open([](engine::Scene& scene, GameObject& canvas) {
        const RewardAssets assets = ShippedRewardAssets();
        DailyRewardHandler* handler =
            BuildDailyRewards(scene, canvas, assets.dailyRewards, assets.dailyRewardHours);
        // The button needs the handler that BuildDailyRewards returns, so the panel has to be
        // built first.
        BuildDailyRewardsButton(scene, canvas, *handler, {0.0f, -450.0f});
        // Opens the panel straight away. The lookup depends on the name "DailyPanel" under the
        // canvas; without a match the screen comes up with the panel unopened.
        if (engine::Transform* panel = canvas.transform().Find("DailyPanel")) {
            panel->gameObject().GetComponent<engine::DailyRewardsPanel>()->ShowPanel();
        }
    });
}

// Needs no reward assets, unlike the other two. FREE COINS and FREE SPIN end in NoAdAvailable
// here, and WATCH goes on from there to NoThanks.
void OpenRewardPanelScreen(const CommandLine& /*options*/) {
    Open([](engine::Scene& scene, GameObject& canvas) {
        // No video service yet on this screen: every offer answers "no video".
        BuildRewardAdPanels(scene, canvas, {});
    });
}

}  // namespace skirmish
