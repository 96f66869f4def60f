/*
 * Moves the kit player through scenes made of a few boxes and judges the walker mainly by where
 * the feet end up. Each case builds its own scene, places the player, queues stick and button
 * input, runs a stretch of frames and then compares the position with the geometry. Heights are
 * measured from the floor's top at y 0, and with yaw 0 pushing the stick forward walks towards +Z.
 */
#include <gtest/gtest.h>

#include "kit_player_fixture.h"
#include "platform/core/transform.h"

namespace skirmish::engine::testing {
namespace {

TEST(KitWalkerTest, StandsOnTheFloorFromAboveAndFromJustBelowItsSurface) {
    // Spawn points come from the navigation mesh, which lies up to a voxel off the real floor.
    for (float startY : {3.0f, 0.08f, -0.08f}) {
        KitPlayerScene s;
        s.Place({0, startY, 0});
        s.Seconds(1.5);
        EXPECT_NEAR(s.feet().y, 0.0f, 0.05f) << "from " << startY;
        EXPECT_TRUE(s.walker->isGrounded()) << "from " << startY;
    }
}

TEST(KitWalkerTest, WalksWhereTheStickPointsAtWalkingSpeed) {
    KitPlayerScene s;
    s.Place({0, 0, 0}, 90.0f);  // facing +X
    s.Seconds(0.2);
    // Sixty frames are one second, so the distance covered should equal the walking speed. The
    // remaining half second shows that it stops when the stick is let go.
    s.input->SetAxis("Vertical", 1.0f).Wait(60).SetAxis("Vertical", 0.0f);
    s.Seconds(1.5);
    EXPECT_NEAR(s.feet().x, s.walker->walkSpeed * 1.0f, 0.3f);
    EXPECT_NEAR(s.feet().z, 0.0f, 0.01f);
    EXPECT_NEAR(s.feet().y, 0.0f, 0.05f);
}

TEST(KitWalkerTest, AWallStopsItAtAnySpeed) {
    for (float speed : {5.0f, 400.0f}) {  // 400 m/s covers 8 m, far past the wall, in one step
        KitPlayerScene s;
        s.Box("Wall", {0, 2, 3}, {10, 4, 0.1f});
        s.walker->walkSpeed = speed;
        s.Place({0, 0, 0});
        s.input->SetAxis("Vertical", 1.0f);
        s.Seconds(2.0);
        // The wall's near face is at 2.95 and the capsule's radius is 0.35, so the feet should
        // stop near 2.6; the limit of 2.65 allows 0.05 of slack.
        EXPECT_LT(s.feet().z, 3.0f - 0.05f - 0.3f) << "at " << speed;
        // Guards against passing by never having walked up to the wall.
        EXPECT_GT(s.feet().z, 2.0f) << "at " << speed;
    }
}

TEST(KitWalkerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    KitPlayerScene s;
    s.Box("Wall", {0, 2, 3}, {40, 4, 0.2f});
    // At 45 degrees x and z grow equally. A walker that stuck to the wall's face at z 2.9 would
    // stop with x below 2.9 too, so passing 4 proves it slid.
    s.Place({0, 0, 0}, 45.0f);
    s.input->SetAxis("Vertical", 1.0f);
    s.Seconds(2.0);
    EXPECT_LT(s.feet().z, 2.9f);
    EXPECT_GT(s.feet().x, 4.0f);  // kept going along the wall
}

TEST(KitWalkerTest, ClimbsAStepButNotAWall) {
    struct Case {
        float height;
        bool climbs;
    };
    for (Case c : {Case{0.3f, true}, Case{1.0f, false}}) {
        KitPlayerScene s;
        // Centring the block at half its height rests it on the floor, so only the height of its
        // front edge decides whether the player gets up.
        s.Box("Block", {0, c.height / 2, 9}, {10, c.height, 12});  // from z 3 to 15
        s.Place({0, 0, 0});
        s.input->SetAxis("Vertical", 1.0f);
        s.Seconds(1.5);
        if (c.climbs) {
            EXPECT_NEAR(s.feet().y, c.height, 0.05f);
            EXPECT_GT(s.feet().z, 4.0f);
        } else {
            EXPECT_NEAR(s.feet().y, 0.0f, 0.05f);
            EXPECT_LT(s.feet().z, 3.0f);
        }
    }
}

TEST(KitWalkerTest, WalksUpAGentleRampButNotASteepOne) {
    struct Case {
        float pitch;
        bool climbs;
    };
    for (Case c : {Case{20.0f, true}, Case{65.0f, false}}) {
        KitPlayerScene s;
        // A long slab tipped about X: its top rises towards +Z.
        GameObject* ramp = s.Box("Ramp", {0, 0, 8}, {6, 0.2f, 12});
        ramp->transform().SetRotation(EulerToQuat({-c.pitch, 0, 0}));
        s.Place({0, 0, 0});
        s.input->SetAxis("Vertical", 1.0f);
        s.Seconds(2.0);
        if (c.climbs) {
            // Twice the height of the step climbed in the test above, so a single step up onto the
            // slab is not enough to pass.
            EXPECT_GT(s.feet().y, 0.6f) << c.pitch;  // the ramp comes out of the floor at z 7.7
        } else {
            EXPECT_LT(s.feet().y, 0.6f) << c.pitch;
        }
    }
}

TEST(KitWalkerTest, JumpsAndLands) {
    KitPlayerScene s;
    s.Place({0, 0, 0});
    s.Seconds(0.2);
    s.input->TapButton("Jump");
    float highest = 0.0f;
    // Frames are run one by one to catch the top of the jump; 90 of them, 1.5 s, also cover the
    // landing.
    for (int i = 0; i < 90; ++i) {
        s.engine.Tick();
        highest = std::max(highest, s.feet().y);
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_NEAR(s.feet().y, 0.0f, 0.05f);
    EXPECT_TRUE(s.walker->isGrounded());
}

TEST(KitWalkerTest, CrouchesLowerAndStandsOnlyWithRoomOverhead) {
    KitPlayerScene s;
    // It covers z 2 to 6 and is too low for the 1.8 m standing capsule.
    s.Box("Roof", {0, 1.5f, 4}, {6, 0.2f, 4});  // underside at 1.4
    s.Place({0, 0, 0});
    s.input->PressButton("Crouch").SetAxis("Vertical", 1.0f).Wait(60).SetAxis("Vertical", 0.0f);
    s.Seconds(1.2);
    ASSERT_GT(s.feet().z, 2.3f);  // walked in under the roof, crouched
    EXPECT_TRUE(s.walker->isCrouching());
    s.input->ReleaseButton("Crouch");
    s.Seconds(0.5);
    EXPECT_TRUE(s.walker->isCrouching());  // no room to stand
    // Backs out past the roof's edge at z 2. No button is pressed: the walker stands up by itself
    // once there is room.
    s.input->SetAxis("Vertical", -1.0f);
    s.Seconds(1.5);
    EXPECT_FALSE(s.walker->isCrouching());
}

TEST(KitWalkerTest, NothingMovesWhileThePlayerMayNotAct) {
    KitPlayerScene s;
    bool matchRunning = false;
    s.player->canPlay = [&] { return matchRunning; };
    s.Place({0, 0, 0});
    // The stick stays pushed for the whole test, so the later movement is due to canPlay turning
    // true and not to new input.
    s.input->SetAxis("Vertical", 1.0f);
    s.Seconds(1.0);
    EXPECT_EQ(s.feet(), glm::vec3(0, 0, 0));
    matchRunning = true;
    s.Seconds(1.0);
    EXPECT_GT(s.feet().z, 3.0f);
}

}  // namespace
}  // namespace skirmish::engine::testing
