#include "scenes/quick_match.h"

#include <memory>

#include "ads/ads_manager.h"
#include "app/command_line.h"
#include "app/game_sounds_manager.h"
#include "hud/escape_pauses.h"
#include "match/app_controller.h"
#include "match/zombie_mode.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "progress/first_run_kit.h"
#include "scenes/match_scene.h"
#include "scenes/match_templates.h"
#include "scenes/menu_panels.h"
#include "scenes/scene_chain.h"

namespace skirmish {

namespace {

// Esc pauses a match wherever the chain is: one object that lives across the scenes.
void AddDesktopKeys() {
    engine::GameObject* keys = engine::Engine::Current().CreateObject("DesktopKeys");
    keys->AddComponent<EscapePauses>();
    engine::DontDestroyOnLoad(keys);
}

// The menus' click and ads, from the run's sound and ad services (skipped where there are none).
MenuServices WindowMenuServices() {
    MenuServices services;
    services.buttonClick = [] {
        if (GameSoundsManager* sounds = GameSoundsManager::_instance().get()) {
            sounds->PlaybtnSound();
        }
    };
    auto ads = [](void (AdsManager::*call)()) {
        return [call] {
            if (AdsManager* manager = AdsManager::instance().get()) {
                (manager->*call)();
            }
        };
    };
    services.showInterstitial = ads(&AdsManager::ShowInter);
    services.showBanner = ads(&AdsManager::ShowBanner);
    services.closeBanner = ads(&AdsManager::CloseBanner);
    services.showSecondNetworkVideo = ads(&AdsManager::ShowOrbis);
    return services;
}

}  // namespace

SceneChainOptions WindowSceneChain(const CommandLine& options) {
    SceneChainOptions chain;
    chain.match = ShippedMatchAssets();
    chain.match.autopilot = options.autopilot;  // otherwise the person at the keyboard plays
    // A person's campaign and zombie matches open with their intro; the autopilot's play the
    // match a headless run of the same seed plays.
    chain.match.intro = !options.autopilot;
    // Keys and the mouse play here: no thumb sticks on screen, key hints on the HUD's buttons.
    chain.match.hudPresentation = HudPresentation::Desktop;
    chain.hooks.buildPanels = BuildMenuPanels;
    chain.services = WindowMenuServices();
    return chain;
}

void StartWindowGame(const CommandLine& options) {
    if (options.mode || options.map || options.level || options.autopilot) {
        StartQuickMatch(options);
        return;
    }
    AppController::ResetToDefaults();
    RegisterSceneChain(engine::Engine::Current(), WindowSceneChain(options));
    engine::Engine::Current().LoadSceneAsync(AppController::_splashScene);
    AddDesktopKeys();
}

void StartQuickMatch(const CommandLine& options) {
    AppController::ResetToDefaults();
    // A person's first match has grenades and medikits to use, as the main menu's first visit
    // gives. The autopilot plays without: its window match must stay the match a headless run
    // of the same seed plays, and that starts from an empty store.
    if (!options.autopilot) {
        static_cast<void>(FirstRunKit::GiveOnce());
    }
    const int map = options.map.value_or(0);
    AppController::SelectedMode = options.mode.value_or(GameModeType::TDM);
    AppController::SelectedEnvironment = map;
    AppController::SelectedLevelId = options.level.value_or(0);
    AppController::_gamePlayScene = MatchSceneNumber(map);
    SceneChainOptions chain = WindowSceneChain(options);
    // The command line chose the map: its loading screen keeps it rather than drawing one.
    chain.state->keepSelectedMap = true;
    RegisterSceneChain(engine::Engine::Current(), std::move(chain));
    engine::Engine::Current().LoadSceneAsync(AppController::_gamePlayLoadingScene);
    AddDesktopKeys();
}

}  // namespace skirmish
