/*
 * Checks four small components, each in a bare scene without the player or match fixtures: where a
 * weapon is attached, how a drag turns a model, how the cursor is locked, and how a trigger zone
 * arms another trigger. Each test builds its own Stage, sets up the component's fields, and then
 * either calls it directly or lets engine frames drive it. Input comes from the scripted source
 * that the Stage registers, while the cursor state is read back from the static TouchInput.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "player/cursor_lock_hide.h"
#include "player/edge_climb_trigger_activate.h"
#include "player/gun_placement_manager.h"
#include "player/touch_rotation_mouse_x.h"

namespace skirmish {
namespace {

// The engine is declared before the scene because the scene reference is initialised from it. The
// input source has its default initialiser, so it exists by the time the constructor's body
// registers it.
struct Stage {
    Stage() : scene(engine.CreateLiveScene("menu")) { engine::TouchInput::AddSource(input); }
    engine::Engine engine;
    engine::Scene& scene;
    std::shared_ptr<engine::ScriptedInputSource> input =
        std::make_shared<engine::ScriptedInputSource>();
};

TEST(GunPlacementManager, TheWeaponGoesToTheHandOnlyWhenHeldElseOnTheBack) {
    struct Case {
        bool hasWeapon;
        bool gunInHand;
        const char* expected;
    };
    // The hand needs both flags. The third case has gunInHand set without a weapon and must still
    // choose the back.
    for (const Case c :
         {Case{true, true, "RightHand"}, Case{true, false, "Back"}, Case{false, true, "Back"}}) {
        Stage s;
        engine::GameObject* character = s.scene.CreateObject("Character");
        auto* placement = character->AddComponent<GunPlacementManager>();
        placement->_rightHand = s.scene.CreateObject("RightHand", &character->transform());
        // The anchors sit away from the origin where the gun is created. A gun that kept its world
        // position when attached would end up about 1.3 m from the hand, and the check for a zero
        // local position would catch it.
        placement->_rightHand->transform().SetLocalPosition({0.4f, 1.2f, 0.2f});
        placement->_back = s.scene.CreateObject("Back", &character->transform());
        placement->_back->transform().SetLocalPosition({0.0f, 1.4f, -0.2f});
        placement->hasWeapon = c.hasWeapon;
        placement->gunInHand = c.gunInHand;
        engine::GameObject* gun = s.scene.CreateObject("Gun");
        placement->LoadWeapon(gun);
        ASSERT_NE(gun->transform().parent(), nullptr);
        EXPECT_EQ(gun->transform().parent()->gameObject().name(), c.expected);
        EXPECT_NEAR(glm::length(gun->transform().localPosition()), 0.0f, 1e-5f);
    }
    // With no weapon and neither anchor set, the call has nothing to attach and must simply
    // return; the test passes by not crashing.
    Stage s;
    s.scene.CreateObject("Character")->AddComponent<GunPlacementManager>()->LoadWeapon(nullptr);
}

TEST(TouchRotationMouseX, ADragTurnsTheModelAndNoDragLeavesItStill) {
    Stage s;
    auto* turntable = s.scene.CreateObject("Model")->AddComponent<TouchRotationMouseX>();
    s.engine.RunFrames(10);
    EXPECT_FLOAT_EQ(turntable->transform().eulerAngles().y, 0.0f);
    // The drag lasts 6 of the 20 frames, so the remaining 14 show that the turn stops with it.
    // Each dragged frame turns the model by -0.5 degrees, -3 in all, which reads back as 357
    // because angles are reported from 0 to 360.
    s.input->SetAxis("Mouse X", 3.0f).Wait(6).SetAxis("Mouse X", 0.0f);
    s.engine.RunFrames(20);
    // -(3 × 10 × 1/60) degrees for each of the 6 frames of drag.
    EXPECT_NEAR(turntable->transform().localEulerAngles().y, 360.0f - 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(turntable->x, 0.0f);
}

TEST(CursorLockHide, HidesAndLocksTheCursorForTheMatch) {
    Stage s;
    s.scene.CreateObject("Lock")->AddComponent<CursorLockHide>();
    s.engine.Tick();
    EXPECT_FALSE(engine::TouchInput::cursorVisible());
    // Releasing the lock from outside shows that the component takes it again on a later frame,
    // not just once when it starts.
    engine::TouchInput::SetLockState(engine::CursorLockMode::None);
    s.engine.Tick();
    EXPECT_EQ(engine::TouchInput::lockState(), engine::CursorLockMode::Locked);
}

TEST(EdgeClimbTriggerActivate, ArmsTheClimbTriggerForGoodOnTheFirstEntry) {
    Stage s;
    engine::GameObject* zone = s.scene.CreateObject("Zone");
    // The zone reaches 1 m from the origin on each side, so a ball of radius 0.3 at y = 5 is well
    // clear of it, and at the origin is fully inside.
    zone->AddComponent<engine::BoxCollider>(glm::vec3(2.0f), glm::vec3(0.0f), true);
    auto* arming = zone->AddComponent<EdgeClimbTriggerActivate>();
    auto* climb = s.scene.CreateObject("Ledge")->AddComponent<engine::BoxCollider>(
        glm::vec3(1.0f), glm::vec3(0.0f), true);
    climb->SetEnabled(false);
    arming->triggerToActivate = climb;
    engine::GameObject* ball = s.scene.CreateObject("Ball");
    ball->transform().SetPosition({0, 5, 0});
    ball->AddComponent<engine::SphereCollider>(0.3f);
    // Kinematic, so gravity does not pull the ball into the zone and it moves just where the test
    // puts it.
    ball->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    s.engine.RunFrames(5);
    EXPECT_FALSE(climb->enabled());
    ball->transform().SetPosition({0, 0, 0});
    s.engine.RunFrames(5);
    EXPECT_TRUE(climb->enabled());
    // Leaving the zone must not disarm the ledge again.
    ball->transform().SetPosition({0, 5, 0});
    s.engine.RunFrames(5);
    EXPECT_TRUE(climb->enabled());
}

}  // namespace
}  // namespace skirmish
