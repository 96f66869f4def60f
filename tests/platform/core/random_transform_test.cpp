/*
 * Pins down the two things a replay depends on here: the exact numbers drawn from a seed, and the
 * exact world values of a transform chain. The random tests check ranges, fixed draws, and the
 * separation of the main stream from the cosmetic one; both streams are static and are reseeded
 * when an Engine is constructed. The transform tests compare remembered world values with plain
 * recomputation from the local values, bit for bit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace skirmish::engine {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperBoundFloatRangesIncludeBoth) {
    RandomGenerator r(7);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        // With 2000 draws from three values, the chance of missing one is negligible, so the set
        // comparison proves both that 3 is excluded and that 0, 1 and 2 all occur.
        ints.insert(r.Range(0, 3));
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
    // An empty or reversed range gives its lower bound rather than failing.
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
    // The checks below share one generator, so each depends on how many raw numbers the earlier
    // ones used up. Adding, removing or reordering a draw shifts all the expected values after it.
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
    // The widest range there is: max - min is 4294967295, which does not fit in an int, so the
    // width has to be worked out in an unsigned or wider type.
    EXPECT_EQ(r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              862644848);
    // Values are whole 2^-24 steps.
    EXPECT_EQ(r.Value(), 1417117.0f / 16777216.0f);
    EXPECT_EQ(r.Value(), 12894436.0f / 16777216.0f);
    EXPECT_EQ(r.Value(), 6543222.0f / 16777216.0f);
    // The hexadecimal literal spells out the float's bits, about 2.566, so no decimal conversion
    // can blur the comparison.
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
    // Constructing the engine seeds the static stream from its config, so the first static draw
    // must equal that of a separate generator with the same seed.
    Engine engine(EngineConfig{.seed = 3});
    RandomGenerator c(3);
    EXPECT_EQ(Random::Range(0, 1 << 30), c.Range(0, 1 << 30));
}

// Presentation draws happen in a window and not in a headless match: however many of them a
// run makes, the main stream's draws stay those of the seed alone.
TEST(Random, CosmeticDrawsLeaveTheMainStreamWhereItWas) {
    // All of this engine's draws are taken before the next one is constructed, because that
    // construction reseeds the stream they share.
    Engine quiet(EngineConfig{.seed = 11});
    std::vector<int> plain;
    for (int i = 0; i < 50; ++i) {
        plain.push_back(Random::Range(0, 1 << 30));
    }
    Engine busy(EngineConfig{.seed = 11});
    std::vector<int> amid;
    std::vector<int> cosmetic;
    for (int i = 0; i < 50; ++i) {
        // Between 0 and 3 rounds of cosmetic draws fall before each main draw, so the interleaving
        // is uneven. Any leak into the main stream would shift the later values of amid.
        for (int k = 0; k < i % 4; ++k) {
            cosmetic.push_back(CosmeticRandom::Range(0, 1 << 30));
            (void)CosmeticRandom::Range(-1.0f, 1.0f);
            (void)CosmeticRandom::insideUnitSphere();
        }
        amid.push_back(Random::Range(0, 1 << 30));
    }
    EXPECT_EQ(amid, plain);
    // Its own sequence, seeded from the run: not the main stream's draws over again.
    RandomGenerator expected(CosmeticSeed(11));
    // Only the first value is compared, since later integers have float and sphere draws in
    // between that the expected generator does not make.
    EXPECT_EQ(cosmetic.front(), expected.Range(0, 1 << 30));
    EXPECT_NE(std::vector<int>(cosmetic.begin(), cosmetic.begin() + 10),
              std::vector<int>(plain.begin(), plain.begin() + 10));

    // Reseeding a run reseeds both, so a replay draws the same presentation too.
    Random::InitState(11);
    EXPECT_EQ(Random::Range(0, 1 << 30), plain.front());
    EXPECT_EQ(CosmeticRandom::Range(0, 1 << 30), cosmetic.front());
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("s");
    GameObject* parent = scene.CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    GameObject* child = scene.CreateObject("child", &parent->transform());
    // The parent's 90 degree yaw turns local (0, 0, 2) into world (2, 0, 0), and adding the
    // parent's (10, 0, 0) gives x = 12.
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
    // The refused call throws nothing and changes nothing: parent stays a root and still has the
    // child.
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_EQ(parent->transform().Find("child"), &child->transform());
}

// What a transform that remembers nothing computes: the world values read after a change anywhere
// up the chain must be these very bits, or replays would drift.
glm::mat4 UncachedMatrix(const Transform& t) {
    // Read from the right: scale, then rotate, then translate, with the parent's matrix applied
    // last. The order of the multiplications matters even where the mathematics would allow
    // another, because float rounding differs and the results are compared exactly.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? UncachedMatrix(*t.parent()) * local : local;
}
// Normalises once at each level below the root and returns a root's rotation untouched.
// Normalising only at the end would give different last bits.
glm::quat UncachedRotation(const Transform& t) {
    return t.parent() ? glm::normalize(UncachedRotation(*t.parent()) * t.localRotation())
                      : t.localRotation();
}
// Multiplies axis by axis and ignores the rotations in between, so under a turned parent with
// uneven scale it is not the full shape of the matrix.
glm::vec3 UncachedScale(const Transform& t) {
    return t.parent() ? UncachedScale(*t.parent()) * t.localScale() : t.localScale();
}

void ExpectUncachedWorldValues(const Transform& t) {
    // The components differ in size and sign, so a swapped axis or a lost sign shows up.
    const glm::vec3 probe(0.3f, -1.7f, 2.9f);
    const glm::mat4 parentMatrix = t.parent() ? UncachedMatrix(*t.parent()) : glm::mat4(1.0f);
    // The position comes from the parent's matrix and the local position, not from the transform's
    // own matrix. The 1 in the fourth component is what lets the parent's translation take part.
    EXPECT_EQ(t.position(), t.parent() ? glm::vec3(parentMatrix * glm::vec4(t.localPosition(), 1))
                                       : t.localPosition());
    EXPECT_EQ(t.rotation(), UncachedRotation(t));
    EXPECT_EQ(t.lossyScale(), UncachedScale(t));
    EXPECT_EQ(t.localToWorldMatrix(), UncachedMatrix(t));
    EXPECT_EQ(t.worldToLocalMatrix(), glm::inverse(UncachedMatrix(t)));
    EXPECT_EQ(t.TransformPoint(probe), glm::vec3(UncachedMatrix(t) * glm::vec4(probe, 1)));
    EXPECT_EQ(t.InverseTransformPoint(probe),
              glm::vec3(glm::inverse(UncachedMatrix(t)) * glm::vec4(probe, 1)));
}

TEST(Transform, RememberedWorldValuesFollowEveryChangeUpTheChain) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("s");
    GameObject* top = scene.CreateObject("top");
    GameObject* middle = scene.CreateObject("middle", &top->transform());
    GameObject* leaf = scene.CreateObject("leaf", &middle->transform());
    GameObject* elsewhere = scene.CreateObject("elsewhere");
    top->transform().SetPosition({4, 1, -2});
    middle->transform().SetLocalEulerAngles({10, 30, 5});
    leaf->transform().SetLocalPosition({0.5f, 1.5f, 2});
    elsewhere->transform().SetPosition({-7, 0, 3});
    elsewhere->transform().SetLocalScale({2, 2, 2});

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each starts from the state the one before it left, so their order is
    // part of the test. The empty first entry checks the remembered values with nothing altered.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"top moves", [&] { top->transform().SetPosition({1, 2, 3}); }},
        {"top turns", [&] { top->transform().Rotate({0, 45, 0}); }},
        {"middle scales", [&] { middle->transform().SetLocalScale({1, 3, 0.5f}); }},
        {"middle turns by euler", [&] { middle->transform().SetLocalEulerAngles({0, -60, 20}); }},
        {"leaf moves in the world", [&] { leaf->transform().SetPosition({9, 9, 9}); }},
        {"leaf turns in the world", [&] { leaf->transform().SetRotation(EulerToQuat({5, 6, 7})); }},
        {"middle moves under another parent",
         [&] { middle->transform().SetParent(&elsewhere->transform()); }},
        {"middle keeps its locals under a new parent",
         [&] { middle->transform().SetParent(&top->transform(), false); }},
        {"middle becomes a root", [&] { middle->transform().SetParent(nullptr); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Read first so every value is remembered, then change, then compare.
        (void)leaf->transform().position();
        (void)leaf->transform().rotation();
        (void)leaf->transform().lossyScale();
        (void)leaf->transform().worldToLocalMatrix();
        change.apply();
        ExpectUncachedWorldValues(leaf->transform());
        ExpectUncachedWorldValues(middle->transform());
    }
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Engine engine;
    GameObject* o = engine.CreateLiveScene("s").CreateObject("o");
    // Seen from the origin the target lies straight along -z, so forward must flip while up stays
    // +y.
    o->transform().LookAt({0, 0, -5});
    EXPECT_NEAR(o->transform().forward().z, -1.0f, 1e-5f);
    EXPECT_NEAR(o->transform().up().y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace skirmish::engine
