#include "scenes/menu_screens.h"

#include "app/command_line.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "scenes/quick_match.h"
#include "scenes/scene_chain.h"

namespace skirmish {

namespace {

// Registers the chain for `options` and loads scene `number`, the level selection opening at
// its grid when `levelGrid` says so.
void Open(const CommandLine& options, int number, bool levelGrid = false) {
    SceneChainOptions chain = WindowSceneChain(options);
    chain.state->openLevelGrid = levelGrid;
    chain.state->keepSelectedMap = options.map.has_value();
    RegisterSceneChain(engine::Engine::Current(), std::move(chain));
    engine::Engine::Current().LoadSceneAsync(number);
}

void SelectFromCommandLine(const CommandLine& options, GameModeType fallback) {
    AppController::ResetToDefaults();
    AppController::SelectedMode = options.mode.value_or(fallback);
    AppController::SelectedEnvironment = options.map.value_or(0);
    AppController::SelectedLevelId = options.level.value_or(0);
}

}  // namespace

void OpenSplashScreen(const CommandLine& options) {
    AppController::ResetToDefaults();
    Open(options, AppController::_splashScene);
}

void OpenMainMenuScreen(const CommandLine& options) {
    AppController::ResetToDefaults();
    Open(options, AppController::_mainMenuScene);
}

void OpenModesScreen(const CommandLine& options) {
    AppController::ResetToDefaults();
    AppController::_lastScreen = GameScreens::ModeSelection;
    Open(options, AppController::_mainMenuScene);
}

void OpenLevelsScreen(const CommandLine& options) {
    SelectFromCommandLine(options, GameModeType::Levels);
    if (AppController::SelectedMode != GameModeType::ZombieMode) {
        AppController::SelectedMode = GameModeType::Levels;
    }
    Open(options, AppController::_LevelSelectionScene, /*levelGrid=*/true);
    // As a player arrives at the grid, from the mode panel: the character and weapon screens
    // after it offer CONTINUE on to the match.
    AppController::_lastScreen = GameScreens::ModeSelection;
}

void OpenLoadingScreen(const CommandLine& options) {
    SelectFromCommandLine(options, GameModeType::Levels);
    Open(options, AppController::_gamePlayLoadingScene);
}

}  // namespace skirmish
