#include "scenes/armoury_screens.h"

#include "app/command_line.h"
#include "loadout/starter_items.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "scenes/loadout_screen.h"
#include "scenes/match_scene.h"
#include "scenes/match_templates.h"

namespace skirmish {

namespace {

void Open(const CommandLine& options, int sceneNum, GameScreens cameFrom) {
    AppController::ResetToDefaults();
    // As the scene chain arrives: from the mode panel to the characters, from the characters
    // to the weapons, so each screen offers CONTINUE.
    AppController::_lastScreen = cameFrom;
    AppController::SelectedMode = options.mode.value_or(GameModeType::TDM);
    // Opened on their own the screens find what a profile owns from the main menu's first run.
    static_cast<void>(GiveStarterItems());
    engine::Engine& engine = engine::Engine::Current();
    RegisterSelectionScenes(engine);
    MatchSceneAssets assets = ShippedMatchAssets();
    assets.hudPresentation = HudPresentation::Desktop;
    RegisterMatchScenes(engine, std::move(assets));
    engine.LoadSceneAsync(sceneNum);
}

}  // namespace

void OpenCharacterScreen(const CommandLine& options) {
    Open(options, AppController::_characterSelectionScene, GameScreens::ModeSelection);
}

void OpenLoadoutScreen(const CommandLine& options) {
    Open(options, AppController::_loadoutSelectionScene, GameScreens::CharacterSelection);
}

}  // namespace skirmish
