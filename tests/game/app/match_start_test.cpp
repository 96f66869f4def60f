// The loading panel, the start-of-match sequence and the fades.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/fade_manager.h"
#include "app/game_starter.h"
#include "app/loading.h"
#include "game/match/match_fixture.h"
#include "hud/ui_manager.h"
#include "match/tdm_mode.h"
#include "platform/core/log.h"

namespace skirmish {
namespace {

// Steps the engine frame by frame through what the player sees around the start of a match: a
// loading bar, an intro that types the mode's name and counts down, and screen fades. Small scene
// structs and a fixture wire the components by hand, with objects hidden at first so that a test
// can tell who showed them. Timing is counted in frames at 60 a second, so the frame numbers in
// the tests mirror the lengths of the sequences and must change with them.
TEST(LoadingText, TruncatesTheFillToWholePercents) {
    struct Case {
        float progress;
        const char* text;
    };
    // The bar is full at a progress of 0.9, so 0.405 / 0.9 gives 45%. 0.899 gives 99.9, cut to 99%
    // rather than rounded up, and 0.0045 gives half a percent, cut to 0%. A progress of 1.0 would
    // come to 111% and has to stop at 100%.
    for (const Case& c : {Case{0.405f, "45%"}, Case{0.899f, "99%"}, Case{0.9f, "100%"},
                          Case{1.0f, "100%"}, Case{0.0f, "0%"}, Case{0.0045f, "0%"}}) {
        EXPECT_EQ(Loading::PercentText(Loading::Fill(c.progress)), c.text) << c.progress;
    }
}

// A scene 1 to load, and a loading panel kept across scene changes (as on a persistent
// screen), so what it shows after the load can be read.
struct LoadingScene {
    LoadingScene() {
        engine.RegisterScene(1, "menu", [this](engine::Scene&) { ++builds; });
        auto& scene = engine.CreateLiveScene("screen");
        engine::GameObject* object = scene.CreateObject("Loading");
        engine.DontDestroyOnLoad(object);
        loading = object->AddComponent<Loading>();
        // As a child of the kept object, the panel survives the scene change together with it.
        engine::GameObject* panel = engine.CreateObject("Panel", &object->transform());
        panel->SetActive(false);
        loading->loadingPanel = panel;
        loading->sliderBar = panel->AddComponent<engine::Image>();
        // A marker value that neither an empty nor a full bar would show, so the tests can see
        // when the bar is first written.
        loading->sliderBar->SetFillAmount(0.7f);
        loading->loadingText = panel->AddComponent<engine::Text>();
    }
    engine::Engine engine;
    engine::Ref<Loading> loading;
    int builds = 0;
};

TEST(Loading, ALoadDoneWithinTheWaitLeavesTheBarEmptyAndThePercentUnwritten) {
    LoadingScene s;
    s.loading->LoadScene(1);
    EXPECT_TRUE(s.loading->loadingPanel->activeSelf());
    s.engine.RunFrames(1);
    EXPECT_EQ(s.builds, 1);
    EXPECT_EQ(s.loading->sliderBar->fillAmount, 0.7f);  // untouched during the wait
    s.engine.RunFrames(20);
    // The handle must still be alive after the scene change, or the reads below would follow a
    // destroyed component.
    ASSERT_TRUE(s.loading);
    EXPECT_EQ(s.loading->sliderBar->fillAmount, 0.0f);
    EXPECT_EQ(s.loading->loadingText->text, "");
}

TEST(Loading, AnUnknownSceneHidesThePanelAgain) {
    LoadingScene s;
    // In place before the load is asked for, so that the warning is captured.
    engine::LogCapture log;
    s.loading->LoadScene(42);
    s.engine.RunFrames(20);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "scene 42 is not registered"));
    ASSERT_TRUE(s.loading);
    EXPECT_FALSE(s.loading->loadingPanel->activeSelf());
}

// A match scene with a hub whose TDM rules carry a short name, a UiManager and the intro.
class GameStarterTest : public ::testing::Test {
protected:
    GameStarterTest() {
        GameModeData data;
        data._modeName = "TDM";
        // The static mode is set before the hub and its rules are made, and it must match the mode
        // they are added under.
        AppController::SelectedMode = GameModeType::TDM;
        rules = match.AddHubWithMode<TdmMode>(GameModeType::TDM, data);
        // Starts hidden, so finding it shown later proves that the match start reached the rules.
        rules->killsBox = Hidden("KillsBox");
        ui = match.scene.CreateObject("UI")->AddComponent<UiManager>();
        starter = match.scene.CreateObject("Starter")->AddComponent<GameStarter>();
        starter->_MpAnimationCam = Hidden("MpRig");
        starter->_cutsceneCam = Hidden("CutsceneRig");
        starter->_playerCam = match.scene.CreateObject("PlayerCam");
        starter->missionInstructionBox = Hidden("Box");
        starter->missionText = starter->missionInstructionBox->AddComponent<engine::Text>();
        starter->_startTimerBox = Hidden("TimerBox");
        starter->_startTimerText = match.scene.CreateObject("Timer")->AddComponent<engine::Text>();
        starter->_PDM = Hidden("Character");
    }

    engine::GameObject* Hidden(const std::string& name) {
        engine::GameObject* object = match.scene.CreateObject(name);
        object->SetActive(false);
        return object;
    }
    // Runs frame by frame, noting each new text of `text`, until `seconds` have passed.
    std::vector<std::string> Watch(const engine::Text& text, double seconds) {
        std::vector<std::string> seen;
        // Seconds become whole frames, so 2.5 seconds are 150 frames and 8.4 seconds are 504.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            match.engine.RunFrames(1);
            // Empty text and repeats of the last text are skipped, so the result lists changes and
            // not frames.
            if (!text.text.empty() && (seen.empty() || seen.back() != text.text)) {
                seen.push_back(text.text);
            }
        }
        return seen;
    }

    match_test::MatchScene match;
    GameMode* rules = nullptr;
    UiManager* ui = nullptr;
    GameStarter* starter = nullptr;
};

TEST_F(GameStarterTest, TypesTheModeNameAndCountsDownFrom08To01BeforeTheMatchStarts) {
    match.engine.RunFrames(1);
    EXPECT_TRUE(starter->_MpAnimationCam->activeSelf());
    EXPECT_FALSE(starter->_cutsceneCam->activeSelf());
    const auto typed = Watch(*starter->missionText, 2.5);
    EXPECT_EQ(typed, (std::vector<std::string>{"T", "TD", "TDM"}));
    EXPECT_FALSE(starter->_playerCam->activeSelf());
    EXPECT_TRUE(starter->_PDM->activeSelf());
    EXPECT_FLOAT_EQ(starter->_PDM->transform().localPosition().y, -1.2f);

    const auto countdown = Watch(*starter->_startTimerText, 8.4);
    EXPECT_TRUE(starter->_startTimerBox->activeSelf());
    EXPECT_EQ(countdown,
              (std::vector<std::string>{"08", "07", "06", "05", "04", "03", "02", "01"}));
    // By now 1 + 150 + 504 = 655 frames have run, about 10.9 seconds. The 12 frames after this
    // carry the count to 667, about 11.1 seconds, so the start has to fall between the two.
    EXPECT_FALSE(GameManager::gameStart());  // half a second after 01 has gone
    match.engine.RunFrames(12);
    EXPECT_TRUE(GameManager::gameStart());
    EXPECT_TRUE(starter->_playerCam->activeSelf());
    EXPECT_FALSE(starter->_MpAnimationCam->activeSelf());
    EXPECT_FALSE(starter->missionInstructionBox->activeSelf());
    EXPECT_FALSE(starter->_PDM->activeSelf());
    EXPECT_TRUE(rules->killsBox->activeSelf());
}

TEST_F(GameStarterTest, AMatchOutsideMpUsesTheCutsceneRigAndHidesTheCountdown) {
    AppController::SelectedMode = GameModeType::Levels;
    // The constructor added the rules under TDM, so slot 0 of the hub is filled as well for a
    // match in the Levels mode.
    match.hub->_GameModes[0] = rules;
    match.engine.RunFrames(1);
    EXPECT_TRUE(starter->_cutsceneCam->activeSelf());
    const auto countdown = Watch(*starter->_startTimerText, 11.0);
    EXPECT_FALSE(starter->_startTimerBox->activeSelf());
    EXPECT_EQ(countdown.front(), "08");  // still eight seconds, only unseen
    EXPECT_EQ(countdown.back(), "01");
    match.engine.RunFrames(40);
    EXPECT_TRUE(GameManager::gameStart());
}

TEST_F(GameStarterTest, ASkipStartsTheMatchAtOnceAndOnlyOnce) {
    // A little over a second in, the intro is under way but the countdown has not yet written its
    // first number.
    match.engine.RunFrames(70);
    std::vector<UiSound> sounds;
    // Subscribed only now, so the list holds just the sounds requested from the skip onwards.
    auto sub = ui->soundRequested.Subscribe([&sounds](UiSound s) { sounds.push_back(s); });
    starter->DeactiveMissionDialog();
    EXPECT_TRUE(GameManager::gameStart());
    EXPECT_TRUE(starter->_playerCam->activeSelf());
    starter->DeactiveMissionDialog();
    // Twelve seconds are longer than the whole sequence of about eleven. Had it kept running, it
    // would have written the countdown text and could have asked for the start sound a second
    // time.
    match.engine.RunFrames(12 * 60);  // the stopped sequence does not come back
    EXPECT_EQ(sounds, std::vector<UiSound>{UiSound::GameStart});
    EXPECT_TRUE(starter->_startTimerText->text.empty());
}

// A black picture over the screen, shown or hidden by the fades.
struct FadeScene {
    FadeScene() {
        auto& scene = engine.CreateLiveScene("fade");
        fade = scene.CreateObject("Fade")->AddComponent<FadeManager>();
        fade->fadeImage = scene.CreateObject("Picture")->AddComponent<engine::Image>();
        // Three different channels, none of them black, show whether a fade changes only the
        // alpha.
        fade->fadeImage->color = engine::Color{0.1f, 0.2f, 0.3f, 1.0f};
        fade->fadeImage->gameObject().SetActive(false);
        // Lets the new components start before a test asks for a fade.
        engine.RunFrames(1);
    }
    float Alpha() const { return fade->fadeImage->color.a; }
    bool Shown() const { return fade->fadeImage->gameObject().activeSelf(); }
    engine::Engine engine;
    FadeManager* fade = nullptr;
};

TEST(FadeManager, FadesInOutAndOutThenInInThePicturesOwnColour) {
    {
        FadeScene s;
        s.fade->FadeNow(0.5f, FadeManager::kFadeIn);
        EXPECT_TRUE(s.Shown());
        // Six frames are the 0.1 s delay, and 15 are 0.25 s, half of the 0.5 s fade, so the alpha
        // is near 0.5.
        s.engine.RunFrames(6 + 15);  // the 0.1 s delay, then half the fade
        EXPECT_NEAR(s.Alpha(), 0.5f, 0.05f);
        EXPECT_FLOAT_EQ(s.fade->fadeImage->color.b, 0.3f);
        // Only 15 frames of the fade are left, so 20 carry it past its end, where the picture is
        // hidden.
        s.engine.RunFrames(20);
        EXPECT_FALSE(s.Shown());
    }
    {
        FadeScene s;
        s.fade->FadeNow(0.5f, 0);
        // Fading out begins from a clear picture within the call itself, before a frame has run.
        EXPECT_EQ(s.Alpha(), 0.0f);
        s.engine.RunFrames(60);
        EXPECT_TRUE(s.Shown());
        EXPECT_EQ(s.Alpha(), 1.0f);
    }
    {
        FadeScene s;
        s.fade->FadeNow(0.5f, FadeManager::kFadeOutThenIn);
        // One frame short of the 30 that 0.5 s takes, so the alpha is about 29/30. This fade has
        // no delay before it: six frames of waiting would leave it near 0.77 and fail the check.
        s.engine.RunFrames(29);
        EXPECT_GT(s.Alpha(), 0.9f);
        s.engine.RunFrames(4);  // darkened over the length, then clear at once
        EXPECT_FALSE(s.Shown());
    }
}

}  // namespace
}  // namespace skirmish
