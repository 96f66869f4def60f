#pragma once

#include <memory>

#include "platform/core/class_wide.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
struct AsyncOperation;
}

// Loads a match beside the loading screen instead of in its place, for scenes whose events
// drive the steps (a cutscene before the match): the cutscene scene (6) and then the match's
// scene are loaded additively and held back until released; each release then unloads the scene
// shown before. Nothing in code calls these: scene events do.
class GamePlayLoader : public engine::Component {
public:
    static constexpr engine::InstancePolicy instancePolicy = engine::InstancePolicy::FirstLiveWins;
    static engine::Ref<GamePlayLoader>& instance();

    std::shared_ptr<engine::AsyncOperation> asyncLoad;   // the match's scene
    std::shared_ptr<engine::AsyncOperation> asyncLoad3;  // scene 6

    void Awake() override;

    // Loads scene 6 held back, waits for its release (LoadCutScene), then loads the match's
    // scene held back.
    void LoadGamePlayeSceneAdditive();
    // Releases scene 6 and, once it is live, unloads the loading screen (scene 5).
    void LoadCutScene();
    // Releases the match's scene and, once it is live, unloads scene 6.
    void Done();

private:
    engine::Routine LoadBoth();
    engine::Routine Release(std::shared_ptr<engine::AsyncOperation> operation, int unload);
};

}  // namespace skirmish
