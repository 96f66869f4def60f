/*
 * Follows scene loads and template builds from request to result, including builders that throw.
 * LoadSceneAsync only queues a registered scene and hands back an operation; the builder runs in a
 * later Tick, after which the operation tells whether the load is done or failed. Recorders show
 * which objects woke or were torn down, and LogCapture shows the warnings.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "recorder.h"

namespace skirmish::engine {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

TEST(SceneLoading, SingleLoadReplacesScenesAndKeepsPersistentObjects) {
    Journal journal;  // outlives the engine
    Engine engine;
    engine.RegisterScene(0, "menu", [&](Scene& s) {
        s.CreateObject("menuObject")->AddComponent<Recorder>(journal, "menu");
        GameObject* wallet = s.CreateObject("wallet");
        wallet->AddComponent<Recorder>(journal, "wallet");
    });
    engine.RegisterScene(1, "match", [&](Scene& s) {
        s.CreateObject("matchObject")->AddComponent<Recorder>(journal, "match");
        EXPECT_TRUE(journal.empty() || journal.back() != "match.Awake");  // not awake while built
    });

    auto op = engine.LoadSceneAsync(0);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(journal.empty());
    engine.Tick();  // built and activated at the end of this frame
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.activeScene().name(), "menu");
    // Must come before the next load: moving the wallet to the persistent scene is what spares it
    // when the menu scene is replaced.
    engine.DontDestroyOnLoad(engine.activeScene().Find("wallet"));
    journal.clear();

    engine.LoadSceneAsync(1);
    engine.Tick();
    // The menu objects woke at the end of the previous frame, so their Start falls in this one.
    // The old scene is then torn down before the new one wakes, and the wallet has no OnDisable or
    // OnDestroy because it persists.
    EXPECT_EQ(journal, (Journal{"menu.Start", "wallet.Start", "menu.OnDisable", "menu.OnDestroy",
                                "match.Awake", "match.OnEnable"}));
    EXPECT_NE(engine.persistentScene().Find("wallet"), nullptr);
    EXPECT_EQ(engine.activeScene().name(), "match");
}

TEST(SceneLoading, ActivationCanBeHeldBack) {
    Engine engine;
    engine.RegisterScene(2, "level", [](Scene& s) { s.CreateObject("thing"); });
    auto op = engine.LoadSceneAsync(2);
    // Set before the first Tick, since an ordinary load would already complete there. Progress
    // then waits at 0.9 for as many frames as the flag stays false.
    op->allowSceneActivation = false;
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    engine.Tick();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine.activeScene().Find("thing"), nullptr);
}

TEST(SceneLoading, UnknownSceneFailsVisibly) {
    Engine engine;
    LogCapture log;
    auto op = engine.LoadSceneAsync(42);
    // Already failed without a Tick: an unknown index is found out when the load is requested.
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "scene 42 is not registered"));
}

// A builder that throws (a map file that fails its checks) must not take the engine down with
// it: the load fails visibly, the current scene stays, and objects made later still wake.
TEST(SceneLoading, ABuilderThatThrowsFailsTheLoadAndTheEngineCarriesOn) {
    Journal journal;
    Engine engine;
    Scene& current = engine.CreateLiveScene("menu");
    engine.RegisterScene(7, "map", [](Scene& s) {
        s.CreateObject("half built");
        throw std::runtime_error("assets/maps/map_1.json: spawnPoints.t1Spawn: off the mesh");
    });
    LogCapture log;
    // The builder has not run yet, so its exception can only surface in the Tick below.
    auto op = engine.LoadSceneAsync(7);
    EXPECT_NO_THROW(engine.Tick());
    // A failed load also counts as done, so isDone alone does not mean success; failed has to be
    // read as well.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "scene 7 'map'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "map_1.json: spawnPoints.t1Spawn"));
    EXPECT_EQ(&engine.activeScene(), &current);
    // One scene remains, so the half-built one was dropped rather than left in the list.
    EXPECT_EQ(engine.loadedScenes().size(), 1u);

    current.CreateObject("later")->AddComponent<Recorder>(journal, "later");
    engine.Tick();
    EXPECT_EQ(journal, (Journal{"later.Awake", "later.OnEnable", "later.Start"}));
}

// The same for a template: the caller gets no object and a warning, the half-built tree is
// gone, and the engine's life cycle is not left suspended.
TEST(Instantiate, ARecipeThatThrowsMakesNothingAndTheEngineCarriesOn) {
    Journal journal;
    Engine engine;
    Scene& scene = engine.CreateLiveScene("t");
    ObjectTemplate broken{"turret", [&](GameObject& root) {
                              // Added before the throw, so a component already exists in the
                              // abandoned tree. The final journal holds only "later" lines, which
                              // shows that this one was neither woken nor sent OnDisable or
                              // OnDestroy.
                              root.AddComponent<Recorder>(journal, "broken");
                              throw std::runtime_error("turret: no gun model");
                          }};
    LogCapture log;
    GameObject* made = nullptr;
    EXPECT_NO_THROW(made = engine.Instantiate(broken));
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'turret'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no gun model"));
    EXPECT_EQ(scene.Find("turret"), nullptr);

    scene.CreateObject("later")->AddComponent<Recorder>(journal, "later");
    engine.Tick();
    // Awake and OnEnable appearing here prove that the hold on hooks during a build was released
    // despite the exception.
    EXPECT_EQ(journal, (Journal{"later.Awake", "later.OnEnable", "later.Start"}));
}

TEST(SceneLoading, AdditiveLoadKeepsTheActiveScene) {
    Engine engine;
    engine.RegisterScene(0, "base", [](Scene& s) { s.CreateObject("a"); });
    engine.RegisterScene(1, "extra", [](Scene& s) { s.CreateObject("b"); });
    engine.LoadSceneAsync(0);
    engine.Tick();
    // Additive adds the second scene beside the first, so two are loaded, but the active one does
    // not change.
    engine.LoadSceneAsync(1, LoadSceneMode::Additive);
    engine.Tick();
    EXPECT_EQ(engine.loadedScenes().size(), 2u);
    EXPECT_EQ(engine.activeScene().name(), "base");
}

}  // namespace
}  // namespace skirmish::engine
