/*
 * Chooses a scene from the engine's scene registry at each call; it keeps no state and loads
 * nothing itself.
 */
#include "app/scene_route.h"

#include "match/app_controller.h"
#include "platform/core/engine.h"

namespace skirmish {

int SceneAfterSelection(const engine::Engine& engine) {
    return engine.IsSceneRegistered(AppController::_characterSelectionScene)
               ? AppController::_characterSelectionScene
               : AppController::_gamePlayLoadingScene;
}

}  // namespace skirmish
