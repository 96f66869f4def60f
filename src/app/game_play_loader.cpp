/*
 * Runs two held scene loads one after the other and swaps scenes as each is released. LoadBoth
 * stores the operations in asyncLoad3 and then asyncLoad; LoadCutScene and Done hand them to
 * Release, which lifts the hold, waits and destroys the previous scene's root objects. Done has
 * nothing to release until the first load has finished or failed, because the second starts only
 * then.
 */
#include "app/game_play_loader.h"

#include <string>

#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace skirmish {

namespace {

using Loader = engine::ClassWide<GamePlayLoader>;
constexpr int kCutsceneScene = 6;

}  // namespace

engine::Ref<GamePlayLoader>& GamePlayLoader::instance() {
    return Loader::instance();
}

void GamePlayLoader::Awake() {
    Loader::Claim(*this);
}

void GamePlayLoader::LoadGamePlayeSceneAdditive() {
    StartRoutine(LoadBoth());
}

void GamePlayLoader::LoadCutScene() {
    // The pointer is set as soon as the load starts, so a release may be asked for while loading
    // still runs.
    if (!asyncLoad3) {
        engine::Log::Warning("GamePlayLoader: LoadCutScene before the cutscene scene was loaded");
        return;
    }
    StartRoutine(Release(asyncLoad3, AppController::_gamePlayLoadingScene));
}

void GamePlayLoader::Done() {
    if (!asyncLoad) {
        engine::Log::Warning("GamePlayLoader: Done before the match's scene was loaded");
        return;
    }
    StartRoutine(Release(asyncLoad, kCutsceneScene));
}

engine::Routine GamePlayLoader::LoadBoth() {
    asyncLoad3 = engine().LoadSceneAsync(kCutsceneScene, engine::LoadSceneMode::Additive);
    // Set before the routine first suspends, so the hold is in place before it waits a frame.
    asyncLoad3->allowSceneActivation = false;
    // Held until LoadCutScene lets it go live.
    while (!asyncLoad3->isDone && !asyncLoad3->failed) {
        co_await engine::WaitForNextFrame();
    }
    asyncLoad =
        engine().LoadSceneAsync(AppController::_gamePlayScene, engine::LoadSceneMode::Additive);
    asyncLoad->allowSceneActivation = false;
    while (!asyncLoad->isDone && !asyncLoad->failed) {
        co_await engine::WaitForNextFrame();
    }
}

// Taking the pointer by value keeps the operation alive in the routine across its waits, whatever
// happens to the member.
engine::Routine GamePlayLoader::Release(std::shared_ptr<engine::AsyncOperation> operation,
                                        int unload) {
    operation->allowSceneActivation = true;
    while (!operation->isDone && !operation->failed) {
        co_await engine::WaitForNextFrame();
    }
    co_await engine::WaitForEndOfFrame();
    // The scene shown before goes with everything in it (at the end of this frame).
    for (engine::Scene* scene : engine().loadedScenes()) {
        if (scene->buildIndex() == unload) {
            for (engine::GameObject* root : scene->rootObjects()) {
                engine().Destroy(root);
            }
        }
    }
}

}  // namespace skirmish
