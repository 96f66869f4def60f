// The additive loader: the cutscene scene and the match's scene load beside the loading screen,
// held back until released, each release clearing the scene shown before.
#include <gtest/gtest.h>

#include "app/game_play_loader.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace skirmish {
namespace {

TEST(GamePlayLoader, HoldsEachSceneUntilReleasedAndClearsTheOneBefore) {
    AppController::ResetToDefaults();
    AppController::_gamePlayScene = 7;
    engine::Engine engine;
    int built[8] = {};
    for (int n : {5, 6, 7}) {
        engine.RegisterScene(n, "scene " + std::to_string(n), [&built, n](engine::Scene& scene) {
            ++built[n];
            scene.CreateObject("Content " + std::to_string(n));
        });
    }
    engine.LoadSceneAsync(5);
    engine.RunFrames(2);
    // Kept across the scenes it loads and clears, as the loading screen's service.
    engine::GameObject* holder = engine.CreateObject("Loader");
    engine.DontDestroyOnLoad(holder);
    auto* loader = holder->AddComponent<GamePlayLoader>();
    EXPECT_EQ(GamePlayLoader::instance().get(), loader);
    loader->LoadGamePlayeSceneAdditive();
    engine.RunFrames(5);
    ASSERT_TRUE(loader->asyncLoad3);
    EXPECT_FALSE(loader->asyncLoad3->isDone);  // held back
    EXPECT_FALSE(loader->asyncLoad);           // the match waits for the cutscene's release
    const auto content = [&engine](const std::string& name) {
        for (engine::Scene* scene : engine.loadedScenes()) {
            if (scene->Find(name)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(content("Content 5"));
    EXPECT_FALSE(content("Content 6"));

    loader->LoadCutScene();
    engine.RunFrames(5);
    EXPECT_TRUE(loader->asyncLoad3->isDone);
    EXPECT_TRUE(content("Content 6"));
    EXPECT_FALSE(content("Content 5"));  // the loading screen went
    ASSERT_TRUE(loader->asyncLoad);
    EXPECT_FALSE(loader->asyncLoad->isDone);

    loader->Done();
    engine.RunFrames(5);
    EXPECT_TRUE(loader->asyncLoad->isDone);
    EXPECT_EQ(built[6], 1);
    EXPECT_EQ(built[7], 1);
    EXPECT_TRUE(content("Content 7"));
    EXPECT_FALSE(content("Content 6"));
}

}  // namespace
}  // namespace skirmish
