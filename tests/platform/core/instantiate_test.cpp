// Where a template's new object lands: under a parent at the parent's origin and rotation, or at
// the world position and rotation it was given.
#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace skirmish::engine {
namespace {

// Compares by distance, because the trigonometry behind a rotation leaves rounding errors that
// exact equality would reject.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_LT(glm::length(actual - expected), 1e-4f) << actual.x << ", " << actual.y << ", "
                                                     << actual.z;
}

// Members initialise in the order written, and that order matters: the scene comes from the engine
// and the hand from the scene. The recipe is empty, so the tests see nothing but placement.
struct Hand {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("s");
    GameObject* hand = scene.CreateObject("hand");
    const ObjectTemplate weapon{"weapon", [](GameObject&) {}};
    Hand() {
        hand->transform().SetPosition({10, 2, 0});
        hand->transform().SetEulerAngles({0, 90, 0});  // facing +x
    }
};

TEST(Instantiate, UnderAParentStartsAtTheParentsOriginAndRotation) {
    Hand h;
    GameObject* made = h.engine.Instantiate(h.weapon, &h.hand->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), &h.hand->transform());
    // A local zero sits at the hand's own place, so the world position reads (10, 2, 0), and the
    // inherited 90 degree yaw turns forward from +z to +x.
    ExpectNear(made->transform().localPosition(), glm::vec3(0));
    ExpectNear(made->transform().position(), glm::vec3(10, 2, 0));
    ExpectNear(made->transform().forward(), glm::vec3(1, 0, 0));
    // It moves with the hand from then on.
    h.hand->transform().SetPosition({0, 0, 5});
    ExpectNear(made->transform().position(), glm::vec3(0, 0, 5));
}

TEST(Instantiate, WithAPositionAndRotationItKeepsThemInWorldSpaceUnderAParent) {
    Hand h;
    GameObject* made = h.engine.Instantiate(h.weapon, {1, 1, 1}, EulerToQuat({0, 180, 0}),
                                            &h.hand->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), &h.hand->transform());
    ExpectNear(made->transform().position(), glm::vec3(1, 1, 1));
    ExpectNear(made->transform().forward(), glm::vec3(0, 0, -1));
    // The world offset from the hand is (1, 1, 1) - (10, 2, 0) = (-9, -1, 1). The hand's forward
    // is +x and its right is -z, so the -9 becomes local z and the +1 becomes local x = -1.
    ExpectNear(made->transform().localPosition(), glm::vec3(-1, -1, -9));  // behind the hand
}

TEST(Instantiate, WithoutAParentTheShortFormIsTheWorldOrigin) {
    Hand h;
    GameObject* made = h.engine.Instantiate(h.weapon);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), nullptr);
    ExpectNear(made->transform().position(), glm::vec3(0));
    ExpectNear(made->transform().forward(), glm::vec3(0, 0, 1));
}

}  // namespace
}  // namespace skirmish::engine
