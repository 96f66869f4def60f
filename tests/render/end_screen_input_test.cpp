// The match's screens played as a person plays them: SDL events (clicks at the places where the
// buttons are drawn, keys, controller buttons, mouse motion) go through SDL's own queue into the
// real window loop, which runs the match with the offscreen driver.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "hud/escape_pauses.h"
#include "hud/player_score_stats_ui.h"
#include "hud/ui_manager.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/match_record.h"
#include "match/spawner.h"
#include "match/team_player_creator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/sdl_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/prefs/temporary_store.h"
#include "platform/render/window_loop.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/scene_draw/ui_focus.h"
#include "platform/ui/widgets.h"
#include "render_fixture.h"
#include "scenes/match_scene.h"
#include "scenes/match_templates.h"
#include "scenes/scene_chain.h"

namespace skirmish {
namespace {

using engine::Shared;

// A match in the window as the executable opens it: the lobby first, then the match, the
// autopilot at the controls unless a test wants the view to itself.
class WindowPlayTest : public ::testing::Test {
protected:
    void Open(GameModeType mode, int map, unsigned seed, bool autopilot = true) {
        ASSERT_TRUE(Shared().window) << "no offscreen GL window";
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{seed});
        AppController::ResetToDefaults();
        AppController::SelectedMode = mode;
        AppController::SelectedEnvironment = map;
        AppController::_gamePlayScene = MatchSceneNumber(map);
        SceneChainOptions chain;
        chain.match = ShippedMatchAssets();
        chain.match.autopilot = autopilot;
        chain.match.hudPresentation = HudPresentation::Desktop;
        chain.state->keepSelectedMap = true;  // the test's map, as --map asks for one
        RegisterSceneChain(*engine_, std::move(chain));
        engine_->LoadSceneAsync(AppController::_gamePlayLoadingScene);
        engine::GameObject* keys = engine_->CreateObject("DesktopKeys");
        keys->AddComponent<EscapePauses>();
        engine::DontDestroyOnLoad(keys);
        input_ = std::make_shared<engine::SdlInputSource>();
        engine::TouchInput::AddSource(input_);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Frames of the window loop; the events pushed before are taken in the first one.
    void Run(int frames) {
        engine::WindowLoopOptions options;
        options.screenshot = prefs_.folder() / "frame.png";
        options.frames = frames;
        options.drawnFrames = 1;
        const engine::WindowLoopResult result =
            engine::RunWindowLoop(*engine_, *Shared().window, *Shared().renderer, *input_, options);
        ASSERT_TRUE(result.ok) << result.error;
    }

    // Runs until `done` holds, looking every few frames; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, int step = 30) {
        for (int frames = 0; frames < maxFrames; frames += step) {
            if (done()) {
                return true;
            }
            Run(step);
        }
        return done();
    }

    // The button of that name on screen now (the pause panel and both end dialogs have a MENU).
    engine::Button* OnScreen(const std::string& name) {
        for (engine::Button* button : engine_->FindObjectsOfType<engine::Button>()) {
            if (button->gameObject().name() == name) {
                return button;
            }
        }
        return nullptr;
    }

    // A left click where the button is drawn, in window points from the top left.
    void Click(const std::string& name) {
        engine::Button* button = OnScreen(name);
        ASSERT_NE(button, nullptr) << name << " is not on screen";
        const auto rect = engine::ScreenRectOf(*button, Shared().window->drawableSize());
        ASSERT_TRUE(rect);
        const int x = static_cast<int>((rect->x + rect->z) * 0.5f);
        const int y =
            Shared().window->drawableSize().y - 1 - static_cast<int>((rect->y + rect->w) * 0.5f);
        Motion(x, y, 0, 0);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    }
    static void Motion(int x, int y, int xrel, int yrel) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        SDL_PushEvent(&e);
    }
    static void Key(SDL_Scancode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = code;
            e.key.keysym.sym = SDL_GetKeyFromScancode(code);
            SDL_PushEvent(&e);
        }
    }
    static void Pad(SDL_GameControllerButton button) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.button = static_cast<Uint8>(button);
            e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
    }

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    std::string ActiveScene() { return engine_->activeScene().name(); }
    engine::FirstPersonPlayer* Player() {
        GameManager* hub = GameManager::instance().get();
        return hub ? hub->_fp.get() : nullptr;
    }
    // Where the mouse has turned the player's view, in degrees.
    float PlayerYaw() { return Player()->look->transform().eulerAngles().y; }

    // Zombie level 0 on map 0, seed 1: the player wins in about 2600 frames.
    void PlayToTheWinDialog() {
        Open(GameModeType::ZombieMode, 0, 1);
        ASSERT_TRUE(RunUntil(
            [] { return UiManager::instance() && Shown(UiManager::instance()->WinDialouge); },
            6000));
        Run(2);  // the window answers the dialog's first frames
    }

    engine::TemporaryPreferenceStore prefs_;
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::SdlInputSource> input_;
};

TEST_F(WindowPlayTest, TheWinDialogFreesTheCursorShowsThePayoutAndFocusesNext) {
    PlayToTheWinDialog();
    UiManager& ui = *UiManager::instance();
    EXPECT_EQ(engine::TouchInput::lockState(), engine::CursorLockMode::None);
    ASSERT_TRUE(ui.RewardText);
    EXPECT_EQ(ui.RewardText->text, std::to_string(ui.reward));
    EXPECT_GT(ui.reward, 0);
    // No ad service in this build: the rewarded offer is not made rather than doing nothing.
    EXPECT_FALSE(Shown(ui._2xBtn));
    engine::Button* next = OnScreen("NextLevelButton");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject().GetComponent<engine::Image>()->color, engine::UiFocus::kHighlight);
}

// Every way a player leaves the end dialog: MENU goes to the main menu; RESTART and NEXT go to the
// zombie level's loading screen (no lobby: the lobby is for the multiplayer modes), NEXT moving
// the level on.
TEST_F(WindowPlayTest, TheEndDialogAnswersClicksKeysAndTheController) {
    struct Case {
        const char* what;
        const char* click;  // the button clicked, if any
        std::vector<SDL_Scancode> keys;
        std::vector<SDL_GameControllerButton> pads;
        int level;          // the level selected afterwards
        const char* scene;  // where the player is taken
    };
    const char* menu = "MainMenu";
    const char* loading = "GameplayLoading";
    const std::vector<Case> cases = {
        {"a click on MENU", "MenuButton", {}, {}, 0, menu},
        {"a click on RESTART", "RestartButton", {}, {}, 0, loading},
        {"Enter on the focused NEXT", nullptr, {SDL_SCANCODE_RETURN}, {}, 1, loading},
        {"Left then Space: RESTART",
         nullptr,
         {SDL_SCANCODE_LEFT, SDL_SCANCODE_SPACE},
         {},
         0,
         loading},
        {"Esc: MENU", nullptr, {SDL_SCANCODE_ESCAPE}, {}, 0, menu},
        {"the controller's A on NEXT", nullptr, {}, {SDL_CONTROLLER_BUTTON_A}, 1, loading},
        {"d-pad right then A: MENU",
         nullptr,
         {},
         {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A},
         0,
         menu},
        {"the controller's B: MENU", nullptr, {}, {SDL_CONTROLLER_BUTTON_B}, 0, menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayToTheWinDialog();
        ASSERT_EQ(ActiveScene(), "Match 0");
        if (c.click) {
            Click(c.click);
        }
        for (SDL_Scancode key : c.keys) {
            Key(key);
        }
        for (SDL_GameControllerButton pad : c.pads) {
            Pad(pad);
        }
        EXPECT_TRUE(RunUntil([&] { return ActiveScene() == c.scene; }, 300)) << ActiveScene();
        EXPECT_EQ(AppController::SelectedLevelId, c.level);
        // No lobby on the way to a zombie level.
        EXPECT_EQ(engine_->FindObjectOfType<TeamPlayerCreator>(), nullptr);
    }
}

// The intro's overview opens on the map alone: the play controls wait for the match.
TEST_F(WindowPlayTest, TheFirstFramesOfTheMatchShowNoPlayControls) {
    Open(GameModeType::TDM, 0, 1);
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Match 0"; }, 2000, 3));
    ASSERT_TRUE(UiManager::instance());
    for (const auto& control : UiManager::instance()->Controls) {
        EXPECT_FALSE(Shown(control)) << control->name();
    }
}

// The team deathmatch's scorecard: its NEXT appears after a moment and the keys go on to the
// dialog with the payout.
TEST_F(WindowPlayTest, TheScorecardsNextTakesSpaceAndLeadsToThePayout) {
    Open(GameModeType::TDM, 0, 1);
    UiManager* ui = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            ui = UiManager::instance().get();
            return ui && Shown(ui->_scorecardNextBtn);
        },
        20000));
    Run(2);
    EXPECT_EQ(engine::TouchInput::lockState(), engine::CursorLockMode::None);
    // The player's own row stands out, and only it.
    int own = 0;
    for (playerScoreStatsUI* row : engine_->FindObjectsOfType<playerScoreStatsUI>()) {
        const bool mine = row->_PS.get() == MatchRecord::Current().Player();
        own += mine ? 1 : 0;
        EXPECT_EQ(row->plateImg->color, mine ? row->ownPlateColor : row->plateColor);
    }
    EXPECT_EQ(own, 1);
    Key(SDL_SCANCODE_SPACE);
    Run(30);
    EXPECT_FALSE(Shown(ui->_scoreCardPanel));
    ASSERT_TRUE(Shown(ui->WinDialouge) || Shown(ui->LoseDialouge));
    EXPECT_EQ(ui->RewardText->text, std::to_string(ui->reward));
}

// The pause panel, opened with Esc in play, a person at the controls.
class PausedMatchTest : public WindowPlayTest {
protected:
    void PauseInPlay() {
        Open(GameModeType::ZombieMode, 0, 1, /*autopilot=*/false);
        ASSERT_TRUE(RunUntil([] { return GameManager::gameStart(); }, 3000));
        Run(10);
        EXPECT_EQ(engine::TouchInput::lockState(), engine::CursorLockMode::Locked);
        Key(SDL_SCANCODE_ESCAPE);
        Run(3);
        ASSERT_TRUE(Shown(UiManager::instance()->PauseDialouge));
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    }
};

TEST_F(PausedMatchTest, ThePointerTurnsNothingBehindThePanelNorOnResume) {
    PauseInPlay();
    const float yaw = PlayerYaw();
    Motion(900, 200, 400, 0);  // the pointer travels across the panel
    Run(5);
    EXPECT_FLOAT_EQ(PlayerYaw(), yaw);
    Click("ResumeButton");
    Run(5);
    EXPECT_FALSE(Shown(UiManager::instance()->PauseDialouge));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(PlayerYaw(), yaw);
    // Back in play the mouse aims again.
    Motion(640, 360, 120, 0);
    Run(3);
    EXPECT_NE(PlayerYaw(), yaw);
}

TEST_F(PausedMatchTest, EscapeResumesRestartPlaysAgainAndMenuOpensTheMainMenu) {
    PauseInPlay();
    Key(SDL_SCANCODE_ESCAPE);
    Run(3);
    EXPECT_FALSE(Shown(UiManager::instance()->PauseDialouge));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // RESTART: the level's loading screen, then the match again, which starts.
    PauseInPlay();
    Click("RestartButton");
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "GameplayLoading"; }, 300));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    GameManager::gameStart() = false;
    EXPECT_TRUE(
        RunUntil([this] { return ActiveScene() == "Match 0" && GameManager::gameStart(); }, 4000));

    // MENU: the main menu, running and with the cursor free for its buttons.
    PauseInPlay();
    Click("MenuButton");
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MainMenu"; }, 300));
    Run(5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::TouchInput::lockState(), engine::CursorLockMode::None);
    EXPECT_NE(OnScreen("PlayButton"), nullptr);
}

// Zombie level 0 on map 1, seed 1, the player standing still: it dies once and comes back.
TEST_F(WindowPlayTest, AZombieRespawnGivesTheFirstPersonViewBack) {
    Open(GameModeType::ZombieMode, 1, 1, /*autopilot=*/false);
    ASSERT_TRUE(RunUntil([this] { return Player() && Player()->isDead(); }, 6000));
    ASSERT_FALSE(Player()->playerCamera->activeInHierarchy());  // the death is filmed outside
    // Watched closely from the moment the player stands again to the controls coming back.
    ASSERT_TRUE(RunUntil([this] { return !Player()->isDead(); }, 1200));
    ASSERT_TRUE(RunUntil([this] { return Player()->look->isActiveAndEnabled(); }, 120, 1));
    Run(1);
    // The countdown's last second does not hang over play.
    for (Spawner* spawner : engine_->FindObjectsOfType<Spawner>()) {
        EXPECT_FALSE(Shown(spawner->respawnTimerObject)) << spawner->gameObject().name();
    }
    Run(30);
    EXPECT_TRUE(Player()->playerCamera->activeInHierarchy());
    for (engine::Camera* camera : engine_->FindObjectsOfType<engine::Camera>(true)) {
        if (camera->gameObject().name() == "DeathCamera") {
            EXPECT_FALSE(camera->gameObject().activeInHierarchy());
        }
    }
    // The mouse turns the view again.
    ASSERT_TRUE(Player()->look);
    EXPECT_TRUE(Player()->look->isActiveAndEnabled());
}

}  // namespace
}  // namespace skirmish
