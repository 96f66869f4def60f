// The match screen controller: what shows before and after the start, the headshot banner, the
// end sequences with their statistics, and the payout.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/loading.h"
#include "combat/k_health.h"
#include "game/match/match_fixture.h"
#include "hud/ui_manager.h"
#include "match/tdm_mode.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "progress/currency_manager.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

// A campaign level's rules reduced to what the payout reads: the stars earned.
class StarMode : public GameMode {
public:
    int stars = 0;
    int getStars() const override { return stars; }
};

// Records the store's values at the moment its object is shown, to tell what was written
// before a banner appeared.
class ShownProbe : public engine::Component {
public:
    std::vector<std::string> keys;
    std::vector<int> seen;
    bool shown = false;
    void OnEnable() override {
        shown = true;
        seen.clear();
        for (const auto& key : keys) {
            seen.push_back(engine::PreferenceStore::Current().GetInt(key, -1));
        }
    }
};

// A match scene (clock, teams, scoreboard, the player) with a hub, a wallet and a UiManager
// whose panels are all separate objects, hidden as a scene is authored.
class UiManagerTest : public ::testing::Test {
protected:
    void Build(GameModeType mode, GameModeData data = {}) {
        auto& scene = match.scene;
        if (mode == GameModeType::Levels || mode == GameModeType::ZombieMode) {
            rules = match.AddHubWithMode<StarMode>(mode, data);
        } else {
            rules = match.AddHubWithMode<TdmMode>(mode, data);
        }
        rules->killsBox = Panel("KillsBox");
        wallet = scene.CreateObject("Wallet")->AddComponent<CurrencyManager>(WalletData{100, 0});

        engine::GameObject* uiObject = scene.CreateObject("UI");
        ui = uiObject->AddComponent<UiManager>();
        ui->_fpsCamera = scene.CreateObject("Look")->AddComponent<engine::Text>();
        control = scene.CreateObject("Stick");  // controls start shown; init hides them
        ui->Controls = {control};
        ui->HUDElements = {Panel("HUD0"), Panel("HUD1")};
        ui->grenadeButton = Panel("Grenade");
        ui->pauseButton = Panel("PauseButton");
        ui->PauseDialouge = Panel("Pause");
        ui->WinDialouge = Panel("Win");
        ui->LoseDialouge = Panel("Lose");
        ui->VictoryAnim = Panel("Victory");
        ui->DefeatAnim = Panel("Defeat");
        ui->_scoreCardPanel = Panel("ScoreCard");
        ui->_scorecardCloseBtn = scene.CreateObject("Close");
        ui->_scorecardNextBtn = Panel("Next");
        ui->_2xBtn = scene.CreateObject("2x");
        ui->headshotObj = Panel("Headshot");
        ui->BigCamText = Panel("BigCam");
        ui->_bigcamtype = ui->BigCamText->AddComponent<engine::Text>();
        ui->RewardText = scene.CreateObject("Reward")->AddComponent<engine::Text>();
        ui->_GameWinkillsText = scene.CreateObject("WinKills")->AddComponent<engine::Text>();
        ui->_GameOverHeadshotText = scene.CreateObject("LoseHs")->AddComponent<engine::Text>();
        for (int i = 0; i < 3; ++i) {
            ui->_starsImgs.push_back(Panel("Star")->AddComponent<engine::Image>());
        }
        soundSub = ui->soundRequested.Subscribe([this](UiSound s) { sounds.push_back(s); });
        slowSub = ui->bulletTimeRequested.Subscribe([this](float s) { slowMotion.push_back(s); });
        match.engine.RunFrames(1);  // the hub picks its rules
    }

    engine::GameObject* Panel(const std::string& name) {
        engine::GameObject* object = match.scene.CreateObject(name);
        object->SetActive(false);
        return object;
    }
    bool Shown(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }
    int Stored(std::string_view key) { return match.prefs.store().GetInt(key, 0); }
    void RunSeconds(double seconds) { match.engine.RunFrames(static_cast<int>(seconds * 60) + 1); }
    playerScore& PlayerScore() { return *match.team1Records[0]->pS; }
    // The hub's GameOver, its one-second wait, and the routine's first step.
    void EndMatch(bool win) {
        GameManager::gameStart() = true;
        match.hub->GameOver(win);
        RunSeconds(1.0);
    }

    match_test::MatchScene match;
    engine::LogCapture log;
    GameMode* rules = nullptr;
    CurrencyManager* wallet = nullptr;
    UiManager* ui = nullptr;
    engine::GameObject* control = nullptr;
    std::vector<UiSound> sounds;
    std::vector<float> slowMotion;
    engine::Subscription soundSub;
    engine::Subscription slowSub;
};

TEST_F(UiManagerTest, NothingIsVisibleOrControllableBeforeStartGame) {
    GameModeData data;
    data.haveGrenade = false;
    data.canBePaused = true;
    Build(GameModeType::TDM, data);
    RunSeconds(0.2);
    EXPECT_FALSE(control->activeSelf());
    EXPECT_FALSE(ui->_fpsCamera->enabled());
    EXPECT_FALSE(Shown(ui->HUDElements[0]));

    // A respawn's EnableAllControls before the start gives the look back, not the controls.
    ui->EnableAllControls();
    EXPECT_TRUE(ui->_fpsCamera->enabled());
    EXPECT_FALSE(control->activeSelf());
    EXPECT_FALSE(GameManager::gameStart());

    ui->StartGame();
    EXPECT_TRUE(GameManager::gameStart());
    EXPECT_TRUE(control->activeSelf());
    EXPECT_TRUE(Shown(ui->HUDElements[0]) && Shown(ui->HUDElements[1]));
    EXPECT_FALSE(Shown(ui->grenadeButton));  // follows the mode's settings
    EXPECT_TRUE(Shown(ui->pauseButton));
    EXPECT_EQ(sounds, std::vector<UiSound>{UiSound::GameStart});
}

TEST_F(UiManagerTest, TheStrikeCaptionHidesControlsAndTheFirstHudPanelOnly) {
    Build(GameModeType::TDM);
    ui->StartGame();
    ui->OpenBigCam("AirStrike");
    EXPECT_TRUE(Shown(ui->BigCamText));
    EXPECT_EQ(ui->_bigcamtype->text, "AirStrike");
    EXPECT_FALSE(control->activeSelf());
    EXPECT_FALSE(Shown(ui->HUDElements[0]));
    EXPECT_TRUE(Shown(ui->HUDElements[1]));
    ui->CloseBigCam();
    EXPECT_FALSE(Shown(ui->BigCamText));
    EXPECT_TRUE(control->activeSelf());
    EXPECT_TRUE(Shown(ui->HUDElements[0]));
}

TEST_F(UiManagerTest, PauseStopsScaledTimeAndResumeRestartsIt) {
    Build(GameModeType::TDM);
    std::vector<UiAd> ads;
    auto adSub = ui->adRequested.Subscribe([&ads](UiAd ad) { ads.push_back(ad); });
    ui->Pause();
    EXPECT_TRUE(Shown(ui->PauseDialouge));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(ads, std::vector<UiAd>{UiAd::Interstitial});
    ui->Resume();
    EXPECT_FALSE(Shown(ui->PauseDialouge));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(UiManagerTest, ScenesChangeThroughTheLoadingPanel) {
    Build(GameModeType::Levels);
    std::vector<int> loaded;
    for (int scene : {1, 5}) {
        match.engine.RegisterScene(scene, "scene" + std::to_string(scene),
                                   [&loaded, scene](engine::Scene&) { loaded.push_back(scene); });
    }
    ui->NextLevel();  // without a loading panel: a warning, and the level still counts
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_loading is not assigned"));
    EXPECT_EQ(AppController::SelectedLevelId, 1);
    ui->_loading = match.scene.CreateObject("Loading")->AddComponent<Loading>();
    ui->Menu();
    match.engine.RunFrames(1);
    EXPECT_EQ(loaded, std::vector<int>{1});
}

TEST_F(UiManagerTest, AHeadshotDuringTheBannerCountsButDoesNotRestartIt) {
    Build(GameModeType::TDM);
    match.player->bulletTimeScale = 1.0f;  // the banner's time is game time: keep it unslowed
    std::vector<ObjectiveType> objectives;
    auto sub = GameManager::OnObjectiveEvent().Subscribe(
        [&objectives](ObjectiveType o) { objectives.push_back(o); });
    K_Health::OnPlayerHeadShotKill().Invoke();  // a bot's health: the player's killing headshot
    EXPECT_TRUE(Shown(ui->headshotObj));
    RunSeconds(1.0);
    ui->ShowHeadShot();
    EXPECT_EQ(ui->headShotCount, 2);
    EXPECT_EQ(Stored("TotalHeadShots"), 2);
    EXPECT_EQ(objectives,
              (std::vector<ObjectiveType>{ObjectiveType::headshots, ObjectiveType::headshots}));
    RunSeconds(0.3);  // 1.25 s after the first: the banner goes, the second did not extend it
    EXPECT_FALSE(Shown(ui->headshotObj));
    EXPECT_FALSE(ui->isShowingHeadShot);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), UiSound::HeadShot), 1);
    ui->ShowHeadShot();  // after the banner a new one starts
    EXPECT_TRUE(Shown(ui->headshotObj));
    EXPECT_EQ(match.prefs.Reopen().GetInt("TotalHeadShots"), 3) << "each one is asked to be saved";
}

TEST_F(UiManagerTest, SlowMotionFollowsTheDrawOfOneInFive) {
    Build(GameModeType::TDM);
    // The same draws as the run's generator makes: 1 and 2 slow for 0.9 s, 3 for 0.8 s.
    engine::RandomGenerator draws(match.engine.random());
    std::vector<float> expected;
    for (int i = 0; i < 40; ++i) {
        ui->ShowHeadShot();
        const int r = draws.Range(0, 5);
        if (r == 1 || r == 2 || r == 3) {
            expected.push_back(r == 3 ? 0.8f : 0.9f);
        }
    }
    EXPECT_EQ(slowMotion, expected);
    EXPECT_GT(expected.size(), 10u);
    EXPECT_LT(expected.size(), 40u);
    EXPECT_TRUE(match.player->bulletTimeActive());  // the kit's own slow motion runs
}

TEST_F(UiManagerTest, AnMpWinShowsTheScorecardAndPaysOnceItIsClosed) {
    Build(GameModeType::TDM);
    match.prefs.store().SetInt("MPwinstreak", 2);
    PlayerScore().kills = 7;
    PlayerScore().capturePoints = 3;
    PlayerScore().deaths = 2;
    EndMatch(true);
    EXPECT_TRUE(Shown(ui->VictoryAnim));
    EXPECT_FALSE(control->activeSelf());
    EXPECT_FALSE(Shown(ui->HUDElements[0]));

    match.engine.RunRealSeconds(3.1);
    EXPECT_FALSE(Shown(ui->VictoryAnim));
    EXPECT_TRUE(Shown(ui->_scoreCardPanel));
    EXPECT_FALSE(ui->_scorecardCloseBtn->activeSelf());
    EXPECT_FALSE(Shown(ui->_scorecardNextBtn));
    match.engine.RunRealSeconds(2.1);
    EXPECT_TRUE(Shown(ui->_scorecardNextBtn));
    match.engine.RunRealSeconds(10.0);  // nothing is paid or counted while the scorecard is up
    EXPECT_EQ(Stored("Coins"), 100);
    EXPECT_EQ(Stored("MPmatches"), 0);
    EXPECT_EQ(Stored("MPwinstreak"), 2);
    EXPECT_FALSE(Shown(ui->WinDialouge));

    ui->OnScoreCardNextBtn();
    match.engine.RunRealSeconds(0.2);
    EXPECT_FALSE(Shown(ui->_scoreCardPanel));
    EXPECT_TRUE(Shown(ui->WinDialouge));
    const int baseXP = 25 + 5 * 7 + 3;
    EXPECT_EQ(ui->baseXP, baseXP);
    EXPECT_EQ(ui->reward, 2 * baseXP);
    EXPECT_EQ(Stored("Coins"), 100 + 2 * baseXP);
    EXPECT_EQ(ui->RewardText->text, std::to_string(2 * baseXP));
    EXPECT_EQ(match.prefs.Reopen().GetInt("Coins", 0), 100 + 2 * baseXP);  // saved with the dialog
    EXPECT_EQ(Stored("playerLevelXp"), baseXP + 75);
    EXPECT_EQ(Stored("playerRankXp"), baseXP);
    EXPECT_EQ(Stored("MPkills"), 7);
    EXPECT_EQ(Stored("MPdeaths"), 2);
    EXPECT_EQ(Stored("MPmatches"), 1);  // the match is counted with its payout, in one grant
    EXPECT_EQ(Stored("MPwins"), 1);
    EXPECT_EQ(Stored("MPwinstreak"), 3);
    EXPECT_EQ(ui->_GameWinkillsText->text, "7");
    for (const auto& star : ui->_starsImgs) {
        EXPECT_TRUE(star->gameObject().activeSelf());
    }
    EXPECT_TRUE(log.Contains("Player Wins"));
    EXPECT_EQ(sounds, (std::vector<UiSound>{UiSound::Victory, UiSound::VictoryMusic}));
}

TEST_F(UiManagerTest, ALossEndsTheStreakAndWritesStatisticsBeforeTheBanner) {
    Build(GameModeType::TDM);
    match.prefs.store().SetInt("MPwinstreak", 4);
    PlayerScore().kills = 3;
    PlayerScore().deaths = 5;
    auto* probe = ui->DefeatAnim->AddComponent<ShownProbe>();
    probe->keys = {"MPkills", "MPdeaths", "playerLevelXp"};
    ui->headShotCount = 2;

    EndMatch(false);
    ASSERT_TRUE(probe->shown);
    EXPECT_EQ(probe->seen, (std::vector<int>{3, 5, 75}));
    EXPECT_EQ(Stored("MPwinstreak"), 0);
    EXPECT_EQ(Stored("MPmatches"), 1);
    EXPECT_EQ(Stored("MPwins"), 0);
    EXPECT_EQ(Stored("MPheadshots"), 2);
    EXPECT_EQ(ui->_GameOverHeadshotText->text, "2");
    EXPECT_EQ(Stored("Coins"), 100);  // a loss pays experience only
    EXPECT_TRUE(log.Contains("Player Lose"));
    // Saved, not only written: a crash on the defeat screen keeps the statistics.
    EXPECT_EQ(match.prefs.Reopen().GetInt("MPwinstreak", -1), 0);
}

TEST_F(UiManagerTest, TheLoseDialogWaitsForTheScorecardInMpModes) {
    Build(GameModeType::FreeForAll);
    EndMatch(false);
    match.engine.RunRealSeconds(5.5);
    EXPECT_TRUE(Shown(ui->_scoreCardPanel));
    EXPECT_FALSE(Shown(ui->LoseDialouge));
    ui->OnScoreCardNextBtn();
    match.engine.RunRealSeconds(0.2);
    EXPECT_TRUE(Shown(ui->LoseDialouge));
}

// The end sequence waits on the real clock, so a match that ends in slow motion or paused still
// reaches its dialog on time.
TEST_F(UiManagerTest, TheEndSequenceRunsOnRealTime) {
    Build(GameModeType::Levels);
    EndMatch(false);
    engine::Time::SetTimeScale(0.0f);
    match.engine.RunRealSeconds(3.1);
    EXPECT_TRUE(Shown(ui->LoseDialouge));  // no scorecard outside the MP modes
    EXPECT_FALSE(Shown(ui->_scoreCardPanel));
}

TEST_F(UiManagerTest, ACampaignWinInACompletedLevelPaysCoinsAndStarsButUnlocksNothing) {
    Build(GameModeType::Levels);
    static_cast<StarMode*>(rules)->stars = 2;
    AppController::SelectedEnvironment = 0;
    AppController::SelectedLevelId = 3;
    match.prefs.store().SetInt("uLevels0", 5);
    PlayerScore().kills = 4;
    EndMatch(true);
    match.engine.RunRealSeconds(3.1);  // straight to the dialog: no scorecard
    EXPECT_TRUE(Shown(ui->WinDialouge));
    EXPECT_EQ(Stored("LvlMatches"), 1);
    EXPECT_EQ(Stored("LvlCleared"), 1);
    const int baseXP = 25 + 5 * 4;
    EXPECT_EQ(ui->reward, 20 * 3 + 2 * baseXP + 100);
    EXPECT_EQ(Stored("Coins"), 100 + ui->reward);
    EXPECT_EQ(Stored("uStars03"), 2);
    EXPECT_TRUE(ui->_starsImgs[1]->gameObject().activeSelf());
    EXPECT_FALSE(ui->_starsImgs[2]->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("Stars:2"));
    EXPECT_EQ(Stored("uLevels0"), 5);
    EXPECT_EQ(Stored("TotalMissionsCompleted"), 0);
    EXPECT_EQ(Stored("LvlKills"), 4);
    EXPECT_EQ(Stored("playerRankXp"), 0);  // rank experience comes from MP matches only
}

TEST_F(UiManagerTest, ACampaignWinInTheNewestLevelUnlocksTheNextOnce) {
    Build(GameModeType::Levels);
    AppController::SelectedEnvironment = 1;
    AppController::SelectedLevelId = 2;
    match.prefs.store().SetInt("uLevels1", 2);
    EndMatch(true);
    match.engine.RunRealSeconds(3.1);
    EXPECT_EQ(Stored("uLevels1"), 3);
    EXPECT_EQ(Stored("TotalMissionsCompleted"), 1);
}

TEST_F(UiManagerTest, StarsAreNeverLoweredByAWorseReplay) {
    Build(GameModeType::Levels);
    static_cast<StarMode*>(rules)->stars = 1;
    AppController::SelectedLevelId = 3;
    match.prefs.store().SetInt("uStars03", 3);
    EndMatch(true);
    match.engine.RunRealSeconds(3.1);
    EXPECT_EQ(Stored("uStars03"), 3);
    EXPECT_TRUE(ui->_starsImgs[0]->gameObject().activeSelf());  // this match's own stars show
    EXPECT_FALSE(ui->_starsImgs[1]->gameObject().activeSelf());
}

TEST_F(UiManagerTest, APayoutClampsAt5000BeforeDoublingAndDoublingShowsTwice) {
    Build(GameModeType::Levels);
    AppController::SelectedLevelId = 400;  // 20 x 400 alone is past the cap
    EndMatch(true);
    match.engine.RunRealSeconds(3.1);
    EXPECT_EQ(ui->reward, 5000);
    EXPECT_EQ(Stored("Coins"), 100 + 5000);
    EXPECT_EQ(ui->RewardText->text, "5000");
    const int xp = Stored("playerLevelXp");

    std::vector<UiAd> ads;
    auto adSub = ui->adRequested.Subscribe([this, &ads](UiAd ad) {
        ads.push_back(ad);
        ui->Rewards2x();  // an ad service that pays at once
    });
    ui->On2xBtn();
    EXPECT_EQ(ads, std::vector<UiAd>{UiAd::Rewarded});
    EXPECT_EQ(Stored("Coins"), 100 + 10000);
    EXPECT_EQ(match.prefs.Reopen().GetInt("Coins", 0), 100 + 10000);
    EXPECT_EQ(ui->RewardText->text, "10000");
    EXPECT_EQ(Stored("playerLevelXp"), 2 * xp);
    EXPECT_FALSE(ui->_2xBtn->activeSelf());

    ui->Rewards2x();  // a second reward for the one video doubles nothing more
    EXPECT_EQ(Stored("Coins"), 100 + 10000);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "doubled already"));
}

TEST_F(UiManagerTest, AZombieWinRaisesTheZombieLevelAndIsPaidOnce) {
    Build(GameModeType::ZombieMode);
    AppController::SelectedLevelId = 0;
    EndMatch(true);
    match.engine.RunRealSeconds(3.1);
    EXPECT_EQ(Stored("ZombieLevels"), 1);
    EXPECT_TRUE(ui->_starsImgs[2]->gameObject().activeSelf());
    const int coins = Stored("Coins");
    ui->GiveRewards(true);  // asked again: the match is paid once
    EXPECT_EQ(Stored("Coins"), coins);
    EXPECT_EQ(Stored("LvlMatches"), 1);
}

TEST_F(UiManagerTest, WithoutAPlayerRecordTheMatchPaysNothingAndSaysSo) {
    Build(GameModeType::TDM);
    match.hub->_fp.Reset();
    EndMatch(true);
    ui->OnScoreCardNextBtn();  // closed early: the card still shows for its two seconds
    match.engine.RunRealSeconds(5.5);
    EXPECT_TRUE(Shown(ui->WinDialouge));
    EXPECT_EQ(Stored("Coins"), 100);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the match pays nothing"));
}

}  // namespace
}  // namespace skirmish
