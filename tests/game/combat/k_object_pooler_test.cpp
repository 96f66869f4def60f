// The pool of floating labels: built once before the first frame, handed out in strict
// rotation, and a set-up error (no such pool, an empty pool, asking too early) gives no object
// and a warning naming the tag instead of a crash.
#include <gtest/gtest.h>

#include "combat/k_object_pooler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {
namespace {

// Builds a live scene holding one pooler with a single "DamageText" pool of the given size, the
// starting point for every test here. The pool is registered before any frame runs, and the first
// engine tick turns it into the queue in poolDictionary that SpawnFromPool draws from. Tests
// therefore tick once before they spawn, except where asking too early is the case under test.
struct PoolScene {
    explicit PoolScene(int size) {
        auto* object = scene.CreateObject("Pooler");
        pooler = object->AddComponent<K_ObjectPooler>();
        pooler->_pools.push_back(
            {"DamageText", engine::ObjectTemplate{"Label", [](engine::GameObject&) {}}, size});
    }
    engine::Engine engine;
    // Initialised from the engine, so it must stay declared below it. Both are ready before the
    // constructor body runs, which creates the pooler's object in this scene.
    engine::Scene& scene = engine.CreateLiveScene("pool");
    K_ObjectPooler* pooler = nullptr;
};

TEST(ObjectPooler, BuildsInactiveCopiesBeforeTheFirstFrame) {
    PoolScene s(3);
    // The instance is already set on creation, before the tick that builds the copies.
    EXPECT_EQ(K_ObjectPooler::instance().get(), s.pooler);
    s.engine.Tick();
    const auto& queue = s.pooler->poolDictionary.at("DamageText");
    ASSERT_EQ(queue.size(), 3u);
    for (const auto& copy : queue) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), nullptr);
    }
}

TEST(ObjectPooler, HandsOutInRotationAndTheNextAfterTheLastTakesBackTheFirst) {
    PoolScene s(3);
    s.engine.Tick();
    const glm::quat turned = engine::EulerToQuat({0.0f, 90.0f, 0.0f});
    engine::GameObject* first = s.pooler->SpawnFromPool("DamageText", {1, 2, 3}, turned);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), glm::vec3(1, 2, 3));
    // A yaw of 90 degrees turns forward from +z to +x, which shows that the requested rotation is
    // applied as well as the position.
    EXPECT_LT(glm::length(first->transform().forward() - glm::vec3(1, 0, 0)), 1e-5f);

    engine::GameObject* second = s.pooler->SpawnFromPool("DamageText", {}, {});
    engine::GameObject* third = s.pooler->SpawnFromPool("DamageText", {}, {});
    EXPECT_NE(second, first);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // Still showing or not, the fourth request reuses the first copy.
    EXPECT_EQ(s.pooler->SpawnFromPool("DamageText", {4, 4, 4}, {}), first);
    EXPECT_EQ(first->transform().position(), glm::vec3(4, 4, 4));
}

TEST(ObjectPooler, PoolOfOneReturnsTheSameObjectEveryTime) {
    PoolScene s(1);
    s.engine.Tick();
    engine::GameObject* only = s.pooler->SpawnFromPool("DamageText", {}, {});
    ASSERT_NE(only, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.pooler->SpawnFromPool("DamageText", {}, {}), only);
    }
}

TEST(ObjectPooler, SetUpErrorsGiveNoObjectAndNameTheTag) {
    engine::LogCapture log;
    // A size of 0 lets one scene give all three warnings: before the tick no pool is built, and
    // after it an unknown tag and a known but empty pool are told apart.
    PoolScene s(0);
    EXPECT_EQ(s.pooler->SpawnFromPool("DamageText", {}, {}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "\"DamageText\" was requested before the pools were built"));

    s.engine.Tick();
    EXPECT_EQ(s.pooler->SpawnFromPool("ScoreText", {}, {}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no pool tagged \"ScoreText\""));
    EXPECT_EQ(s.pooler->SpawnFromPool("DamageText", {}, {}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "pool \"DamageText\" has no objects"));
}

TEST(ObjectPooler, APrefabThatFailsToBuildLeavesItsPoolEmptyNotACrash) {
    engine::LogCapture log;
    PoolScene s(0);
    // Added before the tick so that it is built with the others. Its build function throws on the
    // first copy, and the tick must contain that exception.
    s.pooler->_pools.push_back(
        {"ScoreText", engine::ObjectTemplate{"Broken", [](engine::GameObject&) {
                                                 throw std::runtime_error("no font");
                                             }},
         3});
    s.engine.Tick();
    // The tag still has an entry, since at() would throw without one; a later request therefore
    // finds an empty pool and returns null.
    EXPECT_TRUE(s.pooler->poolDictionary.at("ScoreText").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "pool \"ScoreText\" could not make its copies"));
    EXPECT_EQ(s.pooler->SpawnFromPool("ScoreText", {}, {}), nullptr);
}

TEST(ObjectPooler, LastPoolerCreatedIsTheInstance) {
    PoolScene s(1);
    auto* second = s.scene.CreateObject("Second")->AddComponent<K_ObjectPooler>();
    // The scene's own pooler held the instance until the second was added, and no tick is needed
    // for the change.
    EXPECT_EQ(K_ObjectPooler::instance().get(), second);
}

}  // namespace
}  // namespace skirmish
