// Strikes: the hub picks a target from the overhead camera and sends the jet or the helicopter
// there; the jet drops its bombs once per run, the helicopter circles for its attack time.
#include <memory>

#include <gtest/gtest.h>

#include "combat/air_strike_jet.h"
#include "combat/heli_strike.h"
#include "hud/ui_manager.h"
#include "match/test_position.h"
#include "platform/core/camera.h"
#include "platform/core/camera_rays.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"
#include "streak_fixture.h"

namespace skirmish {
namespace {

// Adds the overhead camera, the UI, a jet and a helicopter to the streak match and connects
// camera, picker and aircraft to the hub. The camera and both aircraft start inactive, so a test
// can tell from activeSelf() which of them a strike has switched on.
class StrikeTest : public combat_test::StreakFixture {
protected:
    StrikeTest() {
        auto* top = scene.CreateObject("TopCamera");
        top->transform().SetPosition({10.0f, 60.0f, 0.0f});
        // The view is straight down, parallel to the usual y up axis, so z is passed as the up
        // direction to keep the camera's roll defined.
        top->transform().LookAt({10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        camera = top->AddComponent<engine::Camera>();
        picker = top->AddComponent<TestPosition>();
        picker->marker = {"Marker", [](engine::GameObject&) {}};
        top->SetActive(false);
        hub->topCamera = top;
        hub->tp = picker;

        auto* uiObject = scene.CreateObject("Ui");
        ui = uiObject->AddComponent<UiManager>();
        ui->BigCamText = scene.CreateObject("BigCamText");
        ui->BigCamText->SetActive(false);
        ui->_bigcamtype = ui->BigCamText->AddComponent<engine::Text>();

        auto* jetObject = scene.CreateObject("Jet");
        jetObject->transform().SetPosition({0.0f, 35.0f, -100.0f});
        jet = jetObject->AddComponent<AirStrikeJet>();
        jet->Speed = 100.0f;
        for (float x : {-2.0f, 2.0f}) {
            auto* bay = scene.CreateObject("Bay", &jetObject->transform());
            bay->transform().SetLocalPosition({x, -1.0f, 0.0f});
            jet->weaponHolder.push_back(bay);
        }
        // The builder runs once for each bomb created, so counting its calls counts the bombs.
        jet->_bombPrefab = {"Bomb", [this](engine::GameObject&) { ++bombs; }};
        jetObject->SetActive(false);

        auto* heliObject = scene.CreateObject("Heli");
        heli = heliObject->AddComponent<HeliStrike>();
        heli->attackTime = 5.0f;
        // The helicopter carries the recording turret as a child, which lets a test read the
        // refills of its gun.
        auto* gun = engine::Instantiate(combat_test::TurretTemplate(), &heliObject->transform());
        gun->GetComponent<TurretSystem>()->destroyAfter = 0.0f;
        gun->SetActive(false);
        heli->ts = gun->GetComponent<TurretSystem>();
        heliObject->SetActive(false);
        hub->ASJ = jet;
        hub->HS = heli;

        engine::TouchInput::AddSource(touches);
    }

    engine::Camera* camera = nullptr;
    TestPosition* picker = nullptr;
    UiManager* ui = nullptr;
    AirStrikeJet* jet = nullptr;
    HeliStrike* heli = nullptr;
    int bombs = 0;
    // The fixture keeps its own handle, so a test can script touches after the source is
    // registered. The initializer runs before the constructor body, so the source exists by the
    // time it is added.
    std::shared_ptr<engine::ScriptedInputSource> touches =
        std::make_shared<engine::ScriptedInputSource>();
};

TEST_F(StrikeTest, ATouchOnTheOverheadViewSendsTheJetThereAndASecondRequestIsDropped) {
    StartMatch();
    hub->DoScoreStreak(ScoreStreakType::airstrike);
    EXPECT_TRUE(hub->Getting);
    EXPECT_TRUE(hub->topCamera->activeSelf());
    EXPECT_TRUE(ui->BigCamText->activeSelf());
    EXPECT_EQ(ui->_bigcamtype->text, "AirStrike");
    hub->DoScoreStreak(ScoreStreakType::chopper);  // dropped while picking
    engine.RunFrames(5);
    EXPECT_TRUE(hub->Getting);  // nothing touched yet

    const glm::vec2 touched{900.0f, 200.0f};
    // The expected point is worked out separately, from the ray through the touched pixel.
    // Dividing the height still to fall by the ray's fall per unit gives the distance to the
    // ground: straight down from y 60 to y -1 it would be (-1 - 60) / -1 = 61, and a slanted ray
    // needs more.
    const engine::Ray ray = engine::ScreenPointToRay(*camera, touched);
    const float along = (-1.0f - ray.origin.y) / ray.direction.y;  // the ground's top at y -1
    const glm::vec3 ground = ray.origin + ray.direction * along;
    touches->BeginTouch(0, touched).Wait(1).EndTouch(0);
    engine.RunFrames(1);

    EXPECT_FALSE(hub->Getting);
    EXPECT_FALSE(hub->topCamera->activeSelf());
    EXPECT_FALSE(ui->BigCamText->activeSelf());
    EXPECT_NEAR(picker->point.x, ground.x, 1e-3f);
    // Only x and z come from the ground. The height is the one the jet starts at, so its flight to
    // the point is level.
    EXPECT_FLOAT_EQ(picker->point.y, 35.0f);
    EXPECT_NEAR(picker->point.z, ground.z, 1e-3f);
    EXPECT_NE(scene.Find("Marker"), nullptr);
    EXPECT_TRUE(jet->gameObject().activeSelf());
    EXPECT_TRUE(jet->isAttacking);
    EXPECT_FALSE(heli->gameObject().activeSelf());

    engine.RunFrames(6);
    // Measured from the jet's starting place, not from where it is now. The jet has already moved,
    // but on a straight run the direction stays the same.
    const glm::vec3 heading = glm::normalize(picker->point - glm::vec3(0.0f, 35.0f, -100.0f));
    EXPECT_LT(glm::distance(jet->transform().forward(), heading), 1e-4f);
    // Straight on over the point for 200 m at 100 m/s, bombs at the point, then parked away.
    engine.RunFrames(150);
    // At 60 frames a second, 150 frames are 2.5 s, or 250 m at this speed, which is enough to
    // finish the run.
    EXPECT_FALSE(jet->gameObject().activeSelf());
    EXPECT_FALSE(jet->isAttacking);
    EXPECT_EQ(bombs, 4);  // two from each bay, once
}

TEST_F(StrikeTest, ThePlayerDyingWhilePickingLaunchesAtTheZeroPoint) {
    StartMatch();
    hub->DoScoreStreak(ScoreStreakType::chopper);
    EXPECT_EQ(ui->_bigcamtype->text, "Chopper");
    // No touch was made, so the death alone ends the picking. The chopper that was asked for is
    // still sent, to a point that was never set.
    fp->ApplyDamage(10000.0f, nullptr, false);
    engine.RunFrames(1);
    EXPECT_FALSE(hub->Getting);
    ASSERT_TRUE(heli->gameObject().activeSelf());
    EXPECT_TRUE(heli->isAttacking);
    // Beside the zero point, 25 m up.
    EXPECT_LT(glm::distance(heli->transform().position(), glm::vec3(2.0f, 25.0f, 2.0f)), 0.5f);
}

TEST_F(StrikeTest, TheHelicopterCirclesWithItsGunForItsAttackTimeThenLeaves) {
    StartMatch();
    // Without the hub, the test has to activate the helicopter itself before it calls Attack.
    heli->gameObject().SetActive(true);
    heli->Attack({10.0f, 35.0f, 10.0f});
    EXPECT_EQ(heli->ts->_mystats.get(), player);
    EXPECT_TRUE(heli->ts->gameObject().activeSelf());
    heli->Attack({-40.0f, 35.0f, -40.0f});  // ignored while attacking
    engine.RunFrames(60);
    const glm::vec3 at = heli->transform().position();
    // The given point has y 35, yet the helicopter flies at 25: it takes x and z from the point
    // and keeps its own height.
    EXPECT_FLOAT_EQ(at.y, 25.0f);
    // A circle of radius movementSpeed / rotationSpeed (in radians) starting beside the point.
    const float radius = heli->movementSpeed / glm::radians(heli->rotationSpeed);
    // The circle starts at (12, 12), which is the point (10, 10) plus 2 on each axis. No two
    // places on a circle are further apart than its diameter, hence the limit of twice the radius.
    // The next check makes sure that the helicopter has moved at all.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(12.0f, 12.0f)), 2.0f * radius);
    EXPECT_GT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(12.0f, 12.0f)), 1.0f);

    // With the 60 frames already run this makes 360, or 6 s, which is past the attack time of 5 s.
    engine.RunFrames(5 * 60);
    EXPECT_FALSE(heli->gameObject().activeSelf());
    EXPECT_FALSE(heli->ts->gameObject().activeSelf());
    EXPECT_FALSE(heli->isAttacking);

    heli->gameObject().SetActive(true);  // the next strike is taken up again, fully armed
    heli->Attack({0.0f, 35.0f, 0.0f});
    EXPECT_TRUE(heli->isAttacking);
    // One refill for each strike taken up; the ignored call in between must not add a third. The
    // cast is valid because the turret template puts a RecordingGun in this list.
    EXPECT_EQ(static_cast<combat_test::RecordingGun&>(*heli->ts->_guns[0]).refills, 2);
}

TEST_F(StrikeTest, AJetThatEndsItsRunBeforeTheDropFinishesDropsNothingMore) {
    StartMatch();
    jet->transform().SetPosition({0.0f, 35.0f, -5.0f});  // already within 15 m of the point
    jet->Speed = 1000.0f;                                // 200 m in 0.2 s: before the 0.25 s
    jet->gameObject().SetActive(true);
    jet->Attack({0.0f, 35.0f, 0.0f});
    engine.RunFrames(60);
    // The flag is set although no bomb fell, so it tells that the drop was begun, not that it was
    // completed. The run takes 0.2 s, about 12 frames, while the first bomb would need 0.25 s, or
    // 15.
    EXPECT_TRUE(jet->payloadDropped());
    EXPECT_EQ(bombs, 0);
    EXPECT_FALSE(jet->gameObject().activeSelf());
}

}  // namespace
}  // namespace skirmish
