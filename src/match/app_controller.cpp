/*
 * Writes the shared static values back to the constants their declarations start with, so a
 * changed default has to be changed in both places.
 */
#include "match/app_controller.h"

namespace skirmish {

void AppController::ResetToDefaults() {
    SelectedLevelId = 0;
    SelectedMode = GameModeType::Levels;
    SelectedEnvironment = 0;
    _lastScreen = GameScreens::MainMenu;
    _splashScene = 0;
    _mainMenuScene = 1;
    _characterSelectionScene = 2;
    _loadoutSelectionScene = 3;
    _LevelSelectionScene = 4;
    _gamePlayLoadingScene = 5;
    _gamePlayScene = 6;
    _ZombieTarget = 5;
}

}  // namespace skirmish
