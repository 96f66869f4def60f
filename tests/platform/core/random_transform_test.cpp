#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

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

// The first draws of a known seed, worked out by hand from the generator's standardised raw
// sequence and the documented mappings. Any toolchain must give exactly these.
TEST(Random, AKnownSeedGivesTheseDrawsOnEveryToolchain) {
    RandomGenerator r(20261223);
    EXPECT_EQ(r.Raw(), 1297865u);
    EXPECT_EQ(r.Raw(), 1503867601u);
    EXPECT_EQ(r.Raw(), 2215990551u);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) {
        ints.push_back(r.Range(0, 10));
    }
    for (int i = 0; i < 3; ++i) {
        ints.push_back(r.Range(-5, 5));
    }
    EXPECT_EQ(ints, (std::vector<int>{5, 1, 0, 8, 3, 6, 1, 3, -5}));
    EXPECT_EQ(r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              862644848);
    // Values are whole 2^-24 steps.
    EXPECT_EQ(r.Value(), 1417117.0f / 16777216.0f);
    EXPECT_EQ(r.Value(), 12894436.0f / 16777216.0f);
    EXPECT_EQ(r.Value(), 6543222.0f / 16777216.0f);
    EXPECT_EQ(r.Range(2.0f, 5.0f), 0x1.486fa6p+1f);
    // Points of the ball are whole 2^-23 steps.
    constexpr float kStep = 1.0f / 8388608.0f;
    EXPECT_EQ(r.InsideUnitSphere(), glm::vec3(-2778971, -1655900, -4888338) * kStep);
    EXPECT_EQ(r.InsideUnitCircle(), glm::vec2(1366662, 931703) * kStep);
    EXPECT_EQ(r.OnUnitSphere(), glm::vec3(0x1.c448a8p-2f, -0x1.bae5eep-1f, -0x1.e75c6cp-3f));
}

TEST(Random, DirectionsHaveUnitLengthAndCirclePointsStayInside) {
    RandomGenerator r(5);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-6f);
        ASSERT_LE(glm::length(r.InsideUnitCircle()), 1.0f);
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
