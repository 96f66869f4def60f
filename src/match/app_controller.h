#pragma once

#include "match/game_mode_type.h"

namespace skirmish {

// The menu screen to return to when a match or a sub-screen is left.
enum class GameScreens {
    MainMenu = 0,
    ModeSelection = 1,
    WeaponSelection = 2,
    CharacterSelection = 3,
    LevelSelection = 4,
};

// Values that carry the player's choices from the menus into a match and back. Everything is
// static: scenes come and go, these stay for the whole run.
class AppController {
public:
    AppController() = delete;

    static inline int SelectedLevelId = 0;  // campaign or zombie level index
    static inline GameModeType SelectedMode = GameModeType::Levels;
    static inline int SelectedEnvironment = 0;  // map index
    static inline GameScreens _lastScreen = GameScreens::MainMenu;

    // Scene numbers of the scene chain.
    static inline int _splashScene = 0;
    static inline int _mainMenuScene = 1;
    static inline int _characterSelectionScene = 2;
    static inline int _loadoutSelectionScene = 3;
    static inline int _LevelSelectionScene = 4;
    static inline int _gamePlayLoadingScene = 5;
    static inline int _gamePlayScene = 6;  // the loading screen sets it to map index + 6

    static inline int _ZombieTarget = 5;  // kills that win a zombie level

    // Puts every value back to its program-start value (tests, and a fresh run in one process).
    static void ResetToDefaults();
};

}  // namespace skirmish
