#include "scenes/quick_match.h"

#include <memory>

#include "app/command_line.h"
#include "hud/escape_pauses.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "progress/first_run_kit.h"
#include "scenes/match_scene.h"
#include "scenes/match_templates.h"

namespace skirmish {

// The match the window opens into: the mode and map from the command line (team deathmatch on
// map 0 until the menus come), through the roster screen as a player coming from the menus.
void StartQuickMatch(const CommandLine& options) {
    AppController::ResetToDefaults();
    // A person's first match has grenades and medikits to use, as the main menu's first visit
    // will give. The autopilot plays without: its window match must stay the match a headless
    // run of the same seed plays, and that starts from an empty store.
    if (!options.autopilot) {
        static_cast<void>(FirstRunKit::GiveOnce());
    }
    const int map = options.map.value_or(0);
    AppController::SelectedMode = options.mode.value_or(GameModeType::TDM);
    AppController::SelectedEnvironment = map;
    AppController::_gamePlayScene = MatchSceneNumber(map);
    MatchSceneAssets assets = ShippedMatchAssets();
    assets.autopilot = options.autopilot;  // otherwise the person at the keyboard plays
    assets.intro = !options.autopilot;
    // Keys and the mouse play here: no thumb sticks on screen, key hints on the HUD's buttons.
    assets.hudPresentation = HudPresentation::Desktop;
    RegisterMatchScenes(engine::Engine::Current(), std::move(assets));
    // Campaign and zombie matches have no lobby to fill, as in a headless match: straight to
    // the match's scene.
    engine::Engine::Current().LoadSceneAsync(IsMultiplayerMode(AppController::SelectedMode)
                                                 ? AppController::_gamePlayLoadingScene
                                                 : AppController::_gamePlayScene);
    engine::GameObject* keys = engine::Engine::Current().CreateObject("DesktopKeys");
    keys->AddComponent<EscapePauses>();
    engine::DontDestroyOnLoad(keys);
}

}  // namespace skirmish
