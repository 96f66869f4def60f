#include "scenes/menu_panels.h"

#include <memory>
#include <vector>

#include "app/game_mixer.h"
#include "data/asset_registry.h"
#include "loadout/shop_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/dailyrewards/daily_rewards_panel.h"
#include "platform/ui/modal_panel.h"
#include "platform/ui/widgets.h"
#include "progress/edit_profile_system.h"
#include "progress/show_basic_info.h"
#include "rewards/battle_pass_manager.h"
#include "rewards/reward_ad_panels.h"
#include "rewards/reward_assets.h"
#include "rewards/spin_manager.h"
#include "scenes/daily_rewards_panel_view.h"
#include "scenes/device_status_strip.h"
#include "scenes/fair_play_settings_rows.h"
#include "scenes/hud_layout.h"
#include "scenes/profile_panel.h"
#include "scenes/reward_ad_panels_view.h"
#include "scenes/scene_chain.h"
#include "scenes/scene_videos.h"
#include "scenes/settings_panel.h"
#include "scenes/shop_screens.h"
#include "scenes/spin_wheel_panel.h"
#include "scenes/statistics_panel.h"

namespace skirmish {

using engine::GameObject;

namespace {

std::function<void()> Shows(GameObject* panel) {
    return [ref = engine::Ref<GameObject>(panel)] {
        if (GameObject* p = ref.get()) {
            p->SetActive(true);
        }
    };
}

}  // namespace

void BuildMenuPanels(engine::Scene& scene, GameObject& layer, GameObject& home, MenuHooks& hooks) {
    HudLayout ui(scene);
    std::vector<engine::Ref<GameObject>> panels;

    auto editorRef = std::make_shared<engine::Ref<GameObject>>();
    const auto openEditor = [editorRef] {
        if (GameObject* panel = editorRef->get()) {
            panel->SetActive(true);
        }
    };
    // First what stays on the menu (the card, the device status), so every panel covers them.
    // The card at the top left, on this layer (it is laid out for the HUD's 1080 rows), opens
    // the editor: it says so, and the menu needs no PROFILE button beside it.
    const PlayerDataAsset pd = data::AssetRegistry::Current().Get<playerData>();
    GameObject* chrome =
        ui.Object("MenuChrome", &layer, hud_style::kCentre, {0.0f, 0.0f}, hud_style::kScreen);
    showBasicInfo* card = BuildProfileCard(scene, chrome, pd, openEditor);
    // Under the menu's top bar on the right, clear of the wallet and the banner at the bottom.
    GameObject* corner = ui.Object("StatusCorner", chrome, hud_style::kTop, {0.0f, -185.0f},
                                   {hud_style::kScreen.x, 90.0f});
    BuildDeviceStatusStrip(scene, corner);

    const SettingsPanel settings = BuildSettingsPanel(ui, &layer, GameAudioMixer(), false);
    hooks.openSettings = Shows(settings.panel);
    panels.emplace_back(settings.panel);

    GameObject* statistics = BuildStatisticsPanel(scene, &layer);
    statistics->SetActive(false);
    hooks.openStatistics = Shows(statistics);
    panels.emplace_back(statistics);

    const RewardAssets rewards =
        LoadRewardAssets(data::AssetRegistry::Current().folder() / "rewards.json");
    SpinManager* spin = BuildSpinWheelPanel(scene, layer, rewards.spinWheel, rewards.freeSpinHours);
    hooks.openSpin = [spin = engine::Ref<SpinManager>(spin)] {
        if (SpinManager* s = spin.get()) {
            s->OpenSpinPanel();
        }
    };
    BuildDailyRewards(scene, layer, rewards.dailyRewards, rewards.dailyRewardHours);
    if (engine::Transform* daily = layer.transform().Find("DailyPanel")) {
        hooks.openDailyReward =
            [panel = engine::Ref<engine::DailyRewardsPanel>(
                 daily->gameObject().GetComponent<engine::DailyRewardsPanel>())] {
                if (engine::DailyRewardsPanel* p = panel.get()) {
                    p->ShowPanel();
                }
            };
        panels.emplace_back(&daily->gameObject());
    }
    // The free rewards open from the menu like the other panels, and BACK in their corner closes
    // them (below them the banner may stand).
    const SceneVideos videos = AddSceneVideos(scene);
    GameObject* offers = &BuildRewardAdPanels(scene, layer, videos.withOutcome)->gameObject();
    GameObject* back =
        ui.Button("OffersBack", offers, hud_style::kTopRight, {-75.0f, -40.0f}, "BACK",
                  [ref = engine::Ref<GameObject>(offers)] {
                      if (GameObject* o = ref.get()) {
                          o->SetActive(false);
                      }
                  },
                  {130.0f, 56.0f});
    back->GetComponent<engine::Button>()->navigation = engine::Button::Navigation::Default;
    offers->SetActive(false);
    hooks.openFreeRewards = Shows(offers);
    panels.emplace_back(offers);

    // The bots' difficulty and the colour-blind team colours, with their BACK.
    GameObject* gameplay =
        ui.Panel("GameplayPanel", &layer, hud_style::kCentre, {0.0f, 0.0f}, {1120.0f, 600.0f},
                 false, hud_style::kPanel, hud_style::kRounded);
    ui.Text("GameplayTitle", gameplay, hud_style::kTop, {0.0f, -60.0f}, {1000.0f, 70.0f},
            "GAMEPLAY", 48, engine::Text::Align::Center, true);
    GameObject* rows = ui.Panel("GameplayRows", gameplay, hud_style::kCentre, {0.0f, 10.0f},
                                {1040.0f, 360.0f}, true, hud_style::kPanel, hud_style::kRounded);
    BuildFairPlaySettingsRows(ui, rows);
    ui.Button("GameplayBack", gameplay, hud_style::kBottom, {0.0f, 60.0f}, "BACK",
              [ref = engine::Ref<GameObject>(gameplay)] {
                  if (GameObject* g = ref.get()) {
                      g->SetActive(false);
                  }
              })
        ->GetComponent<engine::Button>()
        ->navigation = engine::Button::Navigation::Default;
    hooks.openGameplay = Shows(gameplay);
    panels.emplace_back(gameplay);

    // The shop and the battle pass, and over both the crate their grants end in.
    const ShopScreens shop = BuildShopScreens(scene, layer, videos);
    hooks.openShop = [ref = engine::Ref<ShopManager>(shop.shop)] {
        if (ShopManager* s = ref.get()) {
            s->OpenShop();
        }
    };
    hooks.openBattlePass = [ref = engine::Ref<BattlePassManager>(shop.pass)] {
        if (BattlePassManager* p = ref.get()) {
            p->OpenBattlePass();
        }
    };
    panels.emplace_back(shop.shop->_panel.get());
    panels.emplace_back(shop.pass->_panel.get());
    panels.emplace_back(shop.cratePanel);

    // The profile editor the card opens, over all the rest.
    EditProfileSystem* editor = BuildProfilePanel(scene, &layer, pd);
    GameObject* editorPanel = &editor->gameObject();
    panels.emplace_back(editorPanel);
    *editorRef = editorPanel;
    ShowSavedProfileOn(*card, *editor);

    // One lock for all of them: the home screen behind takes input only while none is up.
    auto* modal = home.AddComponent<engine::ModalPanel>();
    modal->panels = std::move(panels);
    modal->behind = home.AddComponent<engine::CanvasGroup>();
}

}  // namespace skirmish
