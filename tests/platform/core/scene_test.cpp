#include <gtest/gtest.h>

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
    engine.DontDestroyOnLoad(engine.activeScene().Find("wallet"));
    journal.clear();

    engine.LoadSceneAsync(1);
    engine.Tick();
    EXPECT_EQ(journal, (Journal{"menu.Start", "wallet.Start", "menu.OnDisable", "menu.OnDestroy",
                                "match.Awake", "match.OnEnable"}));
    EXPECT_NE(engine.persistentScene().Find("wallet"), nullptr);
    EXPECT_EQ(engine.activeScene().name(), "match");
}

TEST(SceneLoading, ActivationCanBeHeldBack) {
    Engine engine;
    engine.RegisterScene(2, "level", [](Scene& s) { s.CreateObject("thing"); });
    auto op = engine.LoadSceneAsync(2);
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
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "scene 42 is not registered"));
}

TEST(SceneLoading, AdditiveLoadKeepsTheActiveScene) {
    Engine engine;
    engine.RegisterScene(0, "base", [](Scene& s) { s.CreateObject("a"); });
    engine.RegisterScene(1, "extra", [](Scene& s) { s.CreateObject("b"); });
    engine.LoadSceneAsync(0);
    engine.Tick();
    engine.LoadSceneAsync(1, LoadSceneMode::Additive);
    engine.Tick();
    EXPECT_EQ(engine.loadedScenes().size(), 2u);
    EXPECT_EQ(engine.activeScene().name(), "base");
}

}  // namespace
}  // namespace skirmish::engine
