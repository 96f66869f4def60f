#include <gtest/gtest.h>

#include <set>

#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace skirmish::engine {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperBoundFloatRangesIncludeBoth) {
    RandomGenerator r(7);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        ints.insert(r.Range(0, 3));
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0f);
    }
}

TEST(Random, SameSeedSameSequence) {
    RandomGenerator a(99), b(99);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    }
    Engine engine(EngineConfig{.seed = 3});
    RandomGenerator c(3);
    EXPECT_EQ(Random::Range(0, 1 << 30), c.Range(0, 1 << 30));
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("s");
    GameObject* parent = scene.CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    GameObject* child = scene.CreateObject("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 2});  // two metres ahead of the parent
    const glm::vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);

    // Re-parenting keeps the world place by default.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(child->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(parent->transform().childCount(), 0);

    // A cycle is refused.
    child->transform().SetParent(&parent->transform());
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_EQ(parent->transform().Find("child"), &child->transform());
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Engine engine;
    GameObject* o = engine.CreateLiveScene("s").CreateObject("o");
    o->transform().LookAt({0, 0, -5});
    EXPECT_NEAR(o->transform().forward().z, -1.0f, 1e-5f);
    EXPECT_NEAR(o->transform().up().y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace skirmish::engine
