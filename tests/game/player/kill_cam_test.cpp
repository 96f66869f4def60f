// The death view's side of the killer: a bot that killed the player is filmed over its shoulder
// with its sight cone and what it was doing, for a few seconds or until the player skips it;
// then the view from behind the body takes over.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../ai/ai_fixture.h"
#include "hud/hurt_feedback.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/scene_draw/line_renderer.h"
#include "player/kill_cam.h"

namespace skirmish {
namespace {

class KillersSide : public ai_test::Battlefield {
protected:
    KillersSide() {
        weapons->ranged = {ai_test::Gun(100.0f, 200, 0.2f, 8.0f),
                           ai_test::Gun(100.0f, 200, 0.2f, 8.0f)};
        input = std::make_shared<engine::ScriptedInputSource>();
        engine::TouchInput::AddSource(input);
    }

    // A bot at the origin facing the player, who stands 6 m away in its range: it engages.
    NPCSoldier* Killer() {
        StartMatch();
        NPCSoldier* bot = Bot("Rook", 2, {0, 0, 0}, 180.0f);
        bot->_Fov->viewAngle = 360.0f;
        MovePlayer({0, 0, -6});
        for (int i = 0; i < 240 && bot->_FSM->_current != FsmState::attack; ++i) {
            engine.Tick();
        }
        return bot;
    }

    // The death camera as the player's template wires it, shown for a death by `by`.
    KillCam& Film(engine::GameObject* by) {
        camObject = scene.CreateObject("DeathCamera");
        camObject->SetActive(false);
        cam = camObject->AddComponent<KillCam>();
        cam->body = &player->gameObject();
        cam->killer = by;
        cone = scene.CreateObject("Cone", &camObject->transform())
                   ->AddComponent<engine::LineRenderer>();
        cone->SetEnabled(false);
        cam->sightCone = cone;
        box = scene.CreateObject("CaptionBox");
        box->SetActive(false);
        cam->captionBox = box;
        cam->caption = box->AddComponent<engine::Text>();
        camObject->SetActive(true);
        return *cam;
    }

    glm::vec3 CameraAt() const { return camObject->transform().position(); }
    glm::vec3 Body() const { return player->transform().position(); }
    void RunSeconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }

    std::shared_ptr<engine::ScriptedInputSource> input;
    engine::GameObject* camObject = nullptr;
    KillCam* cam = nullptr;
    engine::LineRenderer* cone = nullptr;
    engine::GameObject* box = nullptr;
};

TEST_F(KillersSide, ShowsTheKillersViewItsConeAndWhatItWasDoingThenTheBody) {
    NPCSoldier* bot = Killer();
    ASSERT_EQ(bot->_FSM->_current, FsmState::attack);
    const std::string doing = KillerDoing(bot->_FSM->lastSwitch());
    EXPECT_NE(doing.find("-> attack: "), std::string::npos) << doing;

    KillCam& view = Film(&bot->gameObject());
    engine.Tick();
    ASSERT_TRUE(view.showsKillerView());
    EXPECT_EQ(cam->caption->text, doing) << "read at the death, whatever the bot does next";
    EXPECT_TRUE(box->activeSelf());
    EXPECT_TRUE(cone->enabled());

    // Over the killer's shoulder: the killer stands between the camera and the body it shot,
    // and the camera looks at the body.
    const glm::vec3 killerAt = bot->transform().position();
    EXPECT_GT(glm::distance(CameraAt(), Body()), glm::distance(killerAt, Body()) + 1.0f);
    const glm::vec3 toBody = glm::normalize(Body() + glm::vec3(0, 0.5f, 0) - CameraAt());
    EXPECT_GT(glm::dot(camObject->transform().forward(), toBody), 0.999f);

    // The cone starts at the killer's feet and reaches out to its sight's radius.
    ASSERT_GE(cone->positions.size(), 4u);
    EXPECT_LT(glm::distance(cone->positions.front(), killerAt), 0.2f);
    EXPECT_EQ(cone->positions.front(), cone->positions.back()) << "a closed outline";
    EXPECT_NEAR(glm::distance(cone->positions[1], cone->positions.front()), bot->_Fov->viewRadius,
                1e-3f);

    RunSeconds(KillCam::kKillerViewSeconds + 0.1f);
    EXPECT_FALSE(view.showsKillerView());
    EXPECT_FALSE(cone->enabled());
    EXPECT_FALSE(box->activeSelf());
    // Behind the body now, the killer beyond it.
    EXPECT_GT(glm::distance(CameraAt(), killerAt), glm::distance(Body(), killerAt));
}

TEST_F(KillersSide, ASkipEndsItButNotAPressLeftOverFromTheFight) {
    NPCSoldier* bot = Killer();
    KillCam& view = Film(&bot->gameObject());
    input->TapButton("Fire1");  // still firing as the player died
    RunSeconds(0.2f);
    EXPECT_TRUE(view.showsKillerView());
    RunSeconds(KillCam::kSkipAfterSeconds);
    for (const char* button : {"Fire1", "Jump", "Submit"}) {
        camObject->SetActive(false);
        camObject->SetActive(true);  // the next death
        RunSeconds(KillCam::kSkipAfterSeconds + 0.1f);
        ASSERT_TRUE(view.showsKillerView()) << button;
        input->TapButton(button);
        RunSeconds(0.1f);
        EXPECT_FALSE(view.showsKillerView()) << button << " skips it";
        EXPECT_FALSE(box->activeSelf()) << button;
    }
    camObject->SetActive(false);
    camObject->SetActive(true);
    RunSeconds(KillCam::kSkipAfterSeconds + 0.1f);
    ASSERT_TRUE(view.showsKillerView());
    input->BeginTouch(0, {400.0f, 300.0f}).Wait(2).EndTouch(0);
    RunSeconds(0.1f);
    EXPECT_FALSE(view.showsKillerView()) << "a tap on a phone skips it";
}

TEST_F(KillersSide, AKillerThatIsNoBotOrIsGoneLeavesOnlyTheViewOfTheBody) {
    StartMatch();
    engine::GameObject* turret = scene.CreateObject("Turret");
    turret->transform().SetPosition({5, 0, -18});
    KillCam& view = Film(turret);
    engine.Tick();
    EXPECT_FALSE(view.showsKillerView());
    EXPECT_FALSE(box->activeSelf());

    NPCSoldier* bot = Bot("Rook", 2, {0, 0, 0}, 180.0f);
    const auto filmAgain = [&] {
        camObject->SetActive(false);
        cam->killer = &bot->gameObject();
        camObject->SetActive(true);
        engine.Tick();
        ASSERT_TRUE(view.showsKillerView());
    };
    filmAgain();
    bot->gameObject().SetActive(false);
    engine.Tick();
    EXPECT_FALSE(view.showsKillerView()) << "nothing left to film";

    bot->gameObject().SetActive(true);
    filmAgain();
    bot->transform().SetPosition({20, 0, 10});  // respawned across the map
    engine.Tick();
    EXPECT_FALSE(view.showsKillerView()) << "the view does not follow it there";
}

TEST_F(KillersSide, TheDeathLineNamesTheKillerAndItsWeapon) {
    NPCSoldier* bot = Bot("Rook", 2, {0, 0, 0});
    EXPECT_EQ(KillerWeaponName(bot->transform()), "TestGun");
    EXPECT_EQ(DeathLine("Rook", KillerWeaponName(bot->transform())), "KILLED BY Rook WITH TestGun");
    EXPECT_EQ(KillerWeaponName(player->transform()), "") << "no bot, no weapon to name";
    EXPECT_EQ(DeathLine("Rook", ""), "KILLED BY Rook");
    EXPECT_EQ(DeathLine("", "TestGun"), "YOU DIED");
}

}  // namespace
}  // namespace skirmish
