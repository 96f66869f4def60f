// The level intro: its timeline, the skip, and what still happens after a skip.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/fade_manager.h"
#include "app/game_starter.h"
#include "game/match/match_fixture.h"
#include "hud/ui_manager.h"
#include "match/tdm_mode.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "props/cutscene_test.h"

namespace skirmish {
namespace {

constexpr int kFps = 60;

// A campaign match scene with the start sequence waiting for the intro, two door leaves, a
// character display and the intro's fade and skip button.
struct IntroScene {
    IntroScene() {
        GameModeData data;
        data._modeName = " CAMPAIGN ";
        GameMode* rules = match.AddHubWithMode<TdmMode>(GameModeType::TDM, data);
        AppController::SelectedMode = GameModeType::Levels;
        match.hub->_GameModes[0] = rules;
        match.scene.CreateObject("UI")->AddComponent<UiManager>();
        starter = match.scene.CreateObject("Starter")->AddComponent<GameStarter>();
        starter->_MpAnimationCam = Hidden("MpRig");
        starter->_cutsceneCam = Hidden("CutsceneSet");
        starter->_playerCam = match.scene.CreateObject("PlayerCam");
        starter->waitsForCutscene = true;

        const auto door = engine::AnimatorController::Builder("Door").Trigger("Open").Build();
        engine::GameObject* display = Hidden("Display");
        // The display's first child is a hidden model: the current one is the shown one.
        engine::GameObject* old = match.scene.CreateObject("Old", &display->transform());
        old->AddComponent<engine::Animator>(
            engine::AnimatorController::Builder("Old").Trigger("Ready").Build());
        old->SetActive(false);
        model = match.scene.CreateObject("Model", &display->transform())
                    ->AddComponent<engine::Animator>(
                        engine::AnimatorController::Builder("Soldier").Trigger("Ready").Build());
        starter->_PDM = display;

        engine::GameObject* director = match.scene.CreateObject("Intro");
        fade = director->AddComponent<FadeManager>();
        fade->fadeImage = match.scene.CreateObject("Fade")->AddComponent<engine::Image>();
        fade->fadeImage->gameObject().SetActive(false);
        intro = director->AddComponent<CutsceneTest>();
        intro->_leftdoor = match.scene.CreateObject("Left")->AddComponent<engine::Animator>(door);
        intro->_rightdoor = match.scene.CreateObject("Right")->AddComponent<engine::Animator>(door);
        intro->_levelFade = fade;
        intro->_skipBtn = match.scene.CreateObject("Skip");
        intro->_PDM = display;
        intro->_GM = starter;
    }

    engine::GameObject* Hidden(const std::string& name) {
        engine::GameObject* object = match.scene.CreateObject(name);
        object->SetActive(false);
        return object;
    }

    // When each thing first happened, in seconds from the first frame.
    struct Seen {
        std::optional<double> skipShown, dip, doorOpened, ready, started;
    };
    // Runs `seconds`, skipping at `skipAt` when given.
    Seen Run(double seconds, std::optional<double> skipAt = std::nullopt) {
        Seen seen;
        bool wasFaded = true;
        for (int frame = 1; frame <= static_cast<int>(seconds * kFps); ++frame) {
            const double now = static_cast<double>(frame) / kFps;
            if (skipAt && !seen.started && now >= *skipAt) {
                intro->SkipBtn();
            }
            match.engine.RunFrames(1);
            const auto first = [now](std::optional<double>& at, bool happened) {
                if (happened && !at) {
                    at = now;
                }
            };
            const bool faded = fade->fadeImage->gameObject().activeSelf();
            first(seen.skipShown, intro->_skipBtn->activeSelf());
            first(seen.dip, faded && !wasFaded);  // shown again after the first fade-in
            wasFaded = faded;
            first(seen.doorOpened, intro->_leftdoor->TriggerCount("Open") > 0);
            first(seen.ready, model->TriggerCount("Ready") > 0);
            first(seen.started, GameManager::gameStart());
        }
        return seen;
    }

    match_test::MatchScene match;
    GameStarter* starter = nullptr;
    FadeManager* fade = nullptr;
    CutsceneTest* intro = nullptr;
    engine::Animator* model = nullptr;
};

constexpr double kFrame = 1.5 / kFps;  // a frame and a half of slack

TEST(Intro, PlaysItsStepsOnTimeAndStartsTheMatchAtItsEnd) {
    struct Case {
        float waitTime;
        double extra;  // max(waitTime - 5, 0)
    };
    for (const Case c : {Case{5.0f, 0.0}, Case{2.0f, 0.0}, Case{8.0f, 3.0}}) {
        SCOPED_TRACE(c.waitTime);
        IntroScene fixture;
        fixture.intro->_waitTime = c.waitTime;
        const IntroScene::Seen seen = fixture.Run(15.5);
        ASSERT_TRUE(seen.skipShown && seen.dip && seen.doorOpened && seen.ready && seen.started);
        EXPECT_NEAR(*seen.skipShown, 4.0, kFrame);
        EXPECT_NEAR(*seen.dip, 4.0 + c.extra, kFrame);
        EXPECT_NEAR(*seen.doorOpened, 5.5 + c.extra, kFrame);
        EXPECT_NEAR(*seen.ready, 6.5 + c.extra, kFrame);
        EXPECT_NEAR(*seen.started, 11.5 + c.extra, kFrame);
        EXPECT_EQ(fixture.intro->_rightdoor->TriggerCount("Open"), 0);
        EXPECT_TRUE(fixture.intro->skipped);
        EXPECT_FALSE(fixture.intro->_skipBtn->activeSelf());
        // The end's fade-out leaves the picture up: the set it belongs to hides it.
        EXPECT_TRUE(fixture.fade->fadeImage->gameObject().activeSelf());
    }
}

// Skipped while the skip button waits for the dip: the match starts at once, and the door and
// the character still move when planned.
TEST(Intro, ASkipStartsTheMatchAtOnceAndTheSetStillPlaysOut) {
    IntroScene s;
    s.intro->_waitTime = 8.0f;
    const IntroScene::Seen seen = s.Run(15.5, 5.0);
    ASSERT_TRUE(seen.started && seen.doorOpened && seen.ready);
    EXPECT_NEAR(*seen.started, 5.0, kFrame);
    EXPECT_NEAR(*seen.doorOpened, 8.5, kFrame);
    EXPECT_NEAR(*seen.ready, 9.5, kFrame);
    EXPECT_FALSE(s.intro->_skipBtn->activeSelf());
    EXPECT_EQ(s.model->TriggerCount("Ready"), 1);
}

// Skipped before the button shows (a key held from the menu): the button never appears over
// the running match.
TEST(Intro, ASkipBeforeTheButtonShowsKeepsItHidden) {
    IntroScene s;
    const IntroScene::Seen seen = s.Run(6.0, 1.0);
    EXPECT_FALSE(seen.skipShown);
    ASSERT_TRUE(seen.started);
    EXPECT_NEAR(*seen.started, 1.0, kFrame);
}

// Without the intro's wait, the start sequence ends the match's intro itself, as ever.
TEST(Intro, AStartSequenceNotWaitingStartsOnItsOwnCountdown) {
    IntroScene s;
    s.starter->waitsForCutscene = false;
    s.intro->_waitTime = 10.0f;  // the intro would end at 16.5 s
    const IntroScene::Seen seen = s.Run(12.5);
    ASSERT_TRUE(seen.started);
    EXPECT_LT(*seen.started, 12.0);
}

TEST(CurrentDisplayModel, IsTheFirstShownChildWithAnAnimator) {
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("display");
    engine::GameObject* display = scene.CreateObject("Display");
    EXPECT_EQ(CurrentDisplayModel(*display), nullptr);
    scene.CreateObject("Plain", &display->transform());
    engine::GameObject* hidden = scene.CreateObject("Hidden", &display->transform());
    hidden->AddComponent<engine::Animator>();
    hidden->SetActive(false);
    EXPECT_EQ(CurrentDisplayModel(*display), nullptr);
    auto* shown =
        scene.CreateObject("Shown", &display->transform())->AddComponent<engine::Animator>();
    EXPECT_EQ(CurrentDisplayModel(*display), shown);
}

}  // namespace
}  // namespace skirmish
