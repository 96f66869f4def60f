/*
 * Checks how GameManager runs a match: it delays and guards the game-over event, picks the rules
 * component for the selected mode, passes kills on, and looks after the static instance and start
 * flag. Most tests build a MatchScene, wire a hub into it and tick the engine once, which lets the
 * hub start before it is called. RecordingMode takes the place of real rules and keeps the victims
 * it is handed. The start flag is static and GameOver acts only while it is set, so the game-over
 * tests raise it by hand after that first tick. The last tests load whole scenes to see what
 * happens to the flag between matches.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hud/kill_log_manager.h"
#include "hud/score_board_manager.h"
#include "match/game_mode.h"
#include "match/tdm_mode.h"
#include "match_fixture.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace skirmish {
namespace {

using match_test::MatchScene;

// Counts what reaches the rules component.
class RecordingMode : public GameMode {
public:
    // Stores the pointer and decides nothing, so this rules component never ends the match on a
    // kill.
    void CheckGameCondition(K_PlayerStats* killed) override { checks.push_back(killed); }
    std::vector<K_PlayerStats*> checks;
};

TEST(GameManagerTest, OnlyTheFirstGameOverCountsAndArrivesOneScaledSecondLater) {
    MatchScene m;
    m.AddHubWithMode<RecordingMode>(GameModeType::TDM);
    m.ListenForGameOver();
    m.engine.Tick();
    GameManager::gameStart() = true;

    // The first call lowers the start flag at once, and only the event waits. The lowered flag is
    // what makes the later calls in this test count for nothing.
    m.hub->GameOver(false);
    EXPECT_FALSE(GameManager::gameStart());
    m.hub->GameOver(true);  // the rules stay true after the match is decided
    m.engine.RunFrames(30);
    // Comes halfway through the wait, after 30 frames or 0.5 s. It must neither restart the second
    // nor replace the stored result.
    m.hub->GameOver(true);
    EXPECT_TRUE(m.gameOvers.empty()) << "raised before its second had passed";

    // Scaled time: with the game at half speed the second takes two real seconds.
    engine::Time::SetTimeScale(0.5f);
    m.engine.RunFrames(50);  // 0.5 + 50/120 scaled seconds: still short of one
    EXPECT_TRUE(m.gameOvers.empty());
    // 0.5 + 70/120 is about 1.08 scaled seconds, so the wait is now over.
    m.engine.RunFrames(20);
    ASSERT_EQ(m.gameOvers, std::vector<bool>{false}) << "exactly once, with the first state";
    // Another scaled second, up to about 2.08. Had the call made at 0.5 s started a wait of its
    // own, its event would have come at 1.5 s and would show up here.
    m.engine.RunFrames(120);
    EXPECT_EQ(m.gameOvers.size(), 1u);
}

TEST(GameManagerTest, GameOverFreezesThePlayerAtOnce) {
    MatchScene m;
    m.AddHubWithMode<RecordingMode>(GameModeType::TDM);
    auto* body = m.player->gameObject().AddComponent<engine::Rigidbody>();
    m.player->rigidBody = body;
    m.engine.Tick();
    GameManager::gameStart() = true;
    body->SetVelocity(glm::vec3(3.0f, 0.0f, 0.0f));
    // No frame runs between this call and the checks, so the freeze has to happen inside GameOver
    // and not with the delayed event.
    m.hub->GameOver(true);
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(body->isKinematic());
}

TEST(GameManagerTest, GameOverBeforeTheStartSignalDoesNothing) {
    MatchScene m;
    m.AddHubWithMode<RecordingMode>(GameModeType::TDM);
    m.ListenForGameOver();
    m.engine.Tick();
    // The start flag was not raised in this test, so the call is dropped and no result arrives
    // during the wait.
    m.hub->GameOver(true);
    EXPECT_FALSE(m.ResultAfterWait().has_value());
}

TEST(GameManagerTest, ModeIndexFollowsTheRulesArrayOrderAndFallsBackToLevels) {
    struct Case {
        int mode;
        int index;
    };
    // Modes 2, 3 and 4 sit in another order in the rules array, at 4, 2 and 3. The values 7, -1
    // and 42 belong to no mode and give index 0, the Levels rules.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 4}, {3, 2},  {4, 3},
                          {5, 5}, {6, 6}, {7, 0}, {-1, 0}, {42, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::ModeIndex(static_cast<GameModeType>(c.mode)), c.index)
            << "mode " << c.mode;
    }
}

// The hub with one rules component per mode, each on its own inactive object.
struct HubWithAllModes {
    // The selected mode, the HUD parts and the rules array must all be in place before the closing
    // Tick, because the hub reads them when it starts.
    explicit HubWithAllModes(GameModeType selected) {
        AppController::SelectedMode = selected;
        m.hub = m.scene.CreateObject("Hub")->AddComponent<GameManager>();
        m.hub->_fp = m.player;
        board = m.scene.CreateObject("Scoreboard")->AddComponent<ScoreBoardManager>();
        killFeed = m.scene.CreateObject("KillFeed")->AddComponent<killLogManager>();
        m.hub->_multiplayerOnly = {board, killFeed};
        for (int i = 0; i < GameManager::kModeCount; ++i) {
            modes.push_back(m.AddRules<RecordingMode>("Rules" + std::to_string(i), {}));
            m.hub->_GameModes[static_cast<std::size_t>(i)] = modes.back();
        }
        m.engine.Tick();
    }
    // Gives the index of the active rules object, or -1 if none is active. A second active object
    // fails the test here, and the later index is returned.
    int ActiveIndex() const {
        int active = -1;
        for (int i = 0; i < GameManager::kModeCount; ++i) {
            if (modes[static_cast<std::size_t>(i)]->gameObject().activeSelf()) {
                EXPECT_EQ(active, -1) << "more than one rules object is active";
                active = i;
            }
        }
        return active;
    }
    // The scene inside m holds the components, so the raw pointers below are good only as long as
    // this struct lives.
    MatchScene m;
    std::vector<RecordingMode*> modes;
    ScoreBoardManager* board = nullptr;
    killLogManager* killFeed = nullptr;
};

TEST(GameManagerTest, StartActivatesOnlyTheSelectedRulesAndTheMpHudOnlyInMpModes) {
    struct Case {
        int selected;
        int activeIndex;
        bool mp;
    };
    // Only modes 0 and 6 switch the multiplayer HUD off. The unknown mode 9 falls back to rules 0
    // but still counts as multiplayer, so the rules index alone does not decide the HUD.
    const Case cases[] = {{0, 0, false}, {1, 1, true}, {2, 4, true},  {3, 2, true},
                          {4, 3, true},  {5, 5, true}, {6, 6, false}, {9, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("selected mode " + std::to_string(c.selected));
        HubWithAllModes h(static_cast<GameModeType>(c.selected));
        EXPECT_EQ(h.ActiveIndex(), c.activeIndex);
        EXPECT_EQ(h.m.hub->currentMode.get(), h.modes[static_cast<std::size_t>(c.activeIndex)]);
        EXPECT_EQ(h.board->enabled(), c.mp);
        EXPECT_EQ(h.killFeed->enabled(), c.mp);
    }
}

TEST(GameManagerTest, StartGivesThePlayerTwoHundredHitPoints) {
    MatchScene m;
    m.AddHubWithMode<RecordingMode>(GameModeType::TDM);
    // With a maximum of 500 and 40 points left, 200 can come neither from healing to the maximum
    // nor from keeping the old value.
    m.player->SetMaximumHitPoints(500.0f);
    m.player->SetHitPoints(40.0f);
    m.engine.Tick();
    EXPECT_FLOAT_EQ(m.player->hitPoints(), 200.0f);
}

TEST(GameManagerTest, MissingRulesForTheSelectedModeAreReported) {
    engine::LogCapture log;
    MatchScene m;
    AppController::SelectedMode = GameModeType::Domination;
    // The hub gets no rules at all. Its current mode then stays null, and the capture opened above
    // must already exist to catch the warning logged at start.
    m.hub = m.scene.CreateObject("Hub")->AddComponent<GameManager>();
    m.engine.Tick();
    EXPECT_EQ(m.hub->currentMode.get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no rules component for mode 5"));
}

TEST(GameManagerTest, KillsReachTheRulesAndOnlyThePlayersKillsCountAsObjective) {
    MatchScene m;
    auto* rules = m.AddHubWithMode<RecordingMode>(GameModeType::TDM);
    int sounds = 0;
    // The lambdas capture locals by reference. The returned handles keep them subscribed, and
    // resetting a handle ends its subscription, as done further down.
    auto soundSub = GameManager::OnPlayerKillSound().Subscribe([&sounds] { ++sounds; });
    std::vector<ObjectiveType> objectives;
    auto objectiveSub = GameManager::OnObjectiveEvent().Subscribe(
        [&objectives](ObjectiveType o) { objectives.push_back(o); });
    std::vector<std::pair<K_PlayerStats*, K_PlayerStats*>> kills;
    auto killSub = GameManager::OnKillEvent().Subscribe(
        [&kills](K_PlayerStats* a, K_PlayerStats* b) { kills.emplace_back(a, b); });
    m.engine.Tick();

    K_PlayerStats* me = m.team1Records[0];
    K_PlayerStats* mate = m.team1Records[1];
    K_PlayerStats* enemy = m.team2Records[0];
    // The killer comes first and the victim second. A kill by someone else raises the kill event
    // and reaches the rules, but gives neither a sound nor an objective.
    m.hub->OnKill(enemy, mate);  // a bot's kill
    EXPECT_EQ(sounds, 0);
    EXPECT_TRUE(objectives.empty());
    m.hub->OnKill(me, enemy);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(objectives, std::vector<ObjectiveType>{ObjectiveType::kills});

    ASSERT_EQ(kills.size(), 2u);
    EXPECT_EQ(kills[0], std::make_pair(enemy, mate));
    EXPECT_EQ(kills[1], std::make_pair(me, enemy));
    EXPECT_EQ(rules->checks, (std::vector<K_PlayerStats*>{mate, enemy})) << "the victims";

    // Without a sound service the kill still counts, silently.
    soundSub.Reset();
    m.hub->OnKill(me, m.team2Records[1]);
    EXPECT_EQ(objectives.size(), 2u);
    EXPECT_EQ(rules->checks.size(), 3u);
}

TEST(GameManagerTest, AnInactiveRulesComponentHearsNoKills) {
    HubWithAllModes h(GameModeType::TDM);
    h.m.hub->OnKill(h.m.team1Records[0], h.m.team2Records[0]);
    // TDM is mode 1 and has index 1, so that entry alone records the kill.
    for (int i = 0; i < GameManager::kModeCount; ++i) {
        EXPECT_EQ(h.modes[static_cast<std::size_t>(i)]->checks.size(), i == 1 ? 1u : 0u);
    }
}

TEST(GameManagerTest, GrenadeCounterShowsTheStoredCount) {
    MatchScene m;
    m.prefs.store().SetInt("Grenades", 7);
    engine::GameObject* hubObject = m.scene.CreateObject("Hub");
    // The object stays inactive while the text is wired, because the hub fills the label as soon
    // as it is created on activation.
    hubObject->SetActive(false);
    auto* hub = hubObject->AddComponent<GameManager>();
    hub->_grenadesText = m.scene.CreateObject("Grenades")->AddComponent<engine::Text>();
    hubObject->SetActive(true);  // created: shows the count at once
    EXPECT_EQ(hub->_grenadesText->text, "7");
    m.prefs.store().SetInt("Grenades", 0);
    hub->UpdateGrenadeUI();
    EXPECT_EQ(hub->_grenadesText->text, "0");
}

TEST(GameManagerTest, FirstHubKeepsTheInstanceUntilItIsDestroyed) {
    MatchScene m;
    auto* first = m.scene.CreateObject("Hub1")->AddComponent<GameManager>();
    auto* second = m.scene.CreateObject("Hub2")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance().get(), first);
    // Destruction completes during the next tick, so the third hub must be created after it to
    // find the instance free. The second hub does not move up.
    engine::Destroy(&first->gameObject());
    m.engine.Tick();
    auto* third = m.scene.CreateObject("Hub3")->AddComponent<GameManager>();
    EXPECT_NE(GameManager::instance().get(), second) << "only set when a hub is created";
    EXPECT_EQ(GameManager::instance().get(), third);
}

// Scene 6 is a match with a hub and a timer; scene 1 a menu without either.
void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(6, "match", [](engine::Scene& scene) {
        scene.CreateObject("Hub")->AddComponent<GameManager>();
        scene.CreateObject("Clock")->AddComponent<K_Timer>();
    });
    engine.RegisterScene(1, "menu", [](engine::Scene& scene) { scene.CreateObject("Menu"); });
}

TEST(GameManagerTest, LeavingAMatchWithoutGameOverClearsGameStart) {
    // The flag is static and outlives the scene. The menu has no hub that could reset it, so the
    // hub being unloaded has to clear it.
    for (int next : {6, 1}) {  // restart, and back to the menu
        SCOPED_TRACE("next scene " + std::to_string(next));
        engine::TemporaryPreferenceStore prefs;
        engine::Engine engine;
        RegisterScenes(engine);
        engine.LoadSceneAsync(6);
        engine.RunFrames(3);
        GameManager::gameStart() = true;  // the start countdown ended
        engine.RunFrames(3);
        engine.LoadSceneAsync(next);
        engine.RunFrames(3);
        EXPECT_FALSE(GameManager::gameStart());
    }
}

TEST(GameManagerTest, TestModeStartsTheMatchAtOnceInTheNextScene) {
    engine::TemporaryPreferenceStore prefs;
    engine::Engine engine;
    engine.RegisterScene(6, "match", [](engine::Scene& scene) {
        scene.CreateObject("Hub")->AddComponent<GameManager>();
    });
    engine.RegisterScene(7, "bench", [](engine::Scene& scene) {
        scene.CreateObject("Hub")->AddComponent<GameManager>();
        scene.CreateObject("Test")->AddComponent<TestMode>();
    });
    engine.LoadSceneAsync(6);
    engine.RunFrames(3);
    // Gives the leaving hub a raised flag to clear. If it did so after TestMode had raised the
    // flag for the new scene, the match there would not be running.
    GameManager::gameStart() = true;
    engine.LoadSceneAsync(7);  // the old hub goes first, so the bench's start signal stays
    engine.RunFrames(3);
    EXPECT_TRUE(GameManager::gameStart());
    EXPECT_TRUE(TestMode::_testingMode());
    EXPECT_TRUE(TestMode::instance());
}

}  // namespace
}  // namespace skirmish
