#include "scenes/scene_chain.h"

#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "scenes/gameplay_loading_screen.h"
#include "scenes/level_selection_screen.h"
#include "scenes/loadout_screen.h"
#include "scenes/main_menu_screen.h"
#include "scenes/splash_screen.h"

namespace skirmish {

void RegisterSceneChain(engine::Engine& engine, SceneChainOptions given) {
    auto options = std::make_shared<const SceneChainOptions>(std::move(given));
    RegisterMatchScenes(engine, options->match);
    engine.RegisterScene(AppController::_splashScene, "Splash",
                         [](engine::Scene& scene) { BuildSplashScene(scene); });
    engine.RegisterScene(AppController::_mainMenuScene, "MainMenu",
                         [options](engine::Scene& scene) { BuildMainMenuScene(scene, *options); });
    // Character and weapon selection, between the choice of a mode or level and its loading.
    RegisterSelectionScenes(engine);
    engine.RegisterScene(
        AppController::_LevelSelectionScene, "LevelSelection",
        [options](engine::Scene& scene) { BuildLevelSelectionScene(scene, *options); });
    // In place of the bare lobby the headless match loads: the loading screen, whose lobby is
    // the same one in the imitation-multiplayer modes.
    engine.RegisterScene(
        AppController::_gamePlayLoadingScene, "GameplayLoading",
        [options](engine::Scene& scene) { BuildGameplayLoadingScene(scene, *options); });
}

}  // namespace skirmish
