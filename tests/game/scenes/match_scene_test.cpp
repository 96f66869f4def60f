// The match scene as built for a map: what it wires together, run through its start sequence
// and its end, with stand-in combatants that only carry their records.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ai/npc_soldier.h"
#include "data/asset_registry.h"
#include "game/match/match_fixture.h"
#include "hud/free_for_all_podium.h"
#include "hud/mini_profile_display.h"
#include "hud/player_score_stats_ui.h"
#include "hud/score_board_manager.h"
#include "hud/ui_manager.h"
#include "match/domination_mode.h"
#include "match/enemy_data_loader.h"
#include "match/k_player_stats.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "progress/currency_manager.h"
#include "scenes/match_scene.h"
#include "scenes/match_templates.h"
#include "scenes/player_template.h"

namespace skirmish {
namespace {

MatchSceneAssets StandIns() {
    MatchSceneAssets assets;
    assets.soldier = {"StandInBot",
                      [](engine::GameObject& root) { root.AddComponent<K_PlayerStats>(); }};
    assets.player = [](engine::Scene& scene) { return BuildPlayer(scene); };
    return assets;
}

class MatchSceneTest : public ::testing::Test {
protected:
    MatchSceneTest() {
        AppController::ResetToDefaults();
        RegisterMatchScenes(engine, StandIns());
    }
    void Load(int scene) {
        engine.LoadSceneAsync(scene);
        engine.RunFrames(2);  // built at the end of the first frame, started in the second
    }
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60) + 1); }
    std::vector<K_PlayerStats*> Records() {
        std::vector<K_PlayerStats*> records;
        for (const auto* team :
             {&K_TeamManager::instance()->_team1, &K_TeamManager::instance()->_team2}) {
            for (const auto& entry : *team) {
                records.push_back(entry ? entry->GetComponent<K_PlayerStats>() : nullptr);
            }
        }
        return records;
    }

    engine::TemporaryPreferenceStore prefs;
    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{.seed = 5}};
};

TEST_F(MatchSceneTest, AMatchStartedDirectlyDrawsItsRosterAndStartsAfterTheIntro) {
    AppController::SelectedMode = GameModeType::TDM;
    Load(MatchSceneNumber(0));
    ASSERT_TRUE(GameManager::instance());
    ASSERT_TRUE(UiManager::instance());
    EXPECT_EQ(GameManager::instance()->currentMode->gameObject().name(), "TDM");
    // The capture zone counts only in domination.
    const auto& rules = GameManager::instance()->_GameModes;
    const engine::GameObject& zone =
        *static_cast<DominationMode*>(rules[GameManager::ModeIndex(GameModeType::Domination)].get())
             ->_Trigger;
    EXPECT_FALSE(zone.activeInHierarchy());
    RunSeconds(0.2);  // the team manager's delayed start

    const std::vector<K_PlayerStats*> records = Records();
    ASSERT_EQ(records.size(), 10u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_TRUE(records[i]) << i;
        EXPECT_EQ(records[i]->_teamID, i < 5 ? 1 : 2);
        names.insert(records[i]->_name);
    }
    EXPECT_EQ(names.size(), 10u);  // the player and nine distinct bot names
    EXPECT_TRUE(records[0]->gameObject().CompareTag("Player"));
    // The scoreboard's rows show those very records.
    EXPECT_EQ(ScoreBoardManager::instance()->_team2Stats[3]->_PS->pS, records[8]->pS);

    EXPECT_FALSE(GameManager::gameStart());
    EXPECT_FALSE(UiManager::instance()->HUDElements[0]->activeSelf());
    RunSeconds(10.5);
    EXPECT_EQ(K_Timer::instance()->_timeText->text, "05:00");  // the clock waits for the start
    RunSeconds(1.0);
    EXPECT_TRUE(GameManager::gameStart());
    EXPECT_TRUE(UiManager::instance()->HUDElements[0]->activeSelf());
    EXPECT_TRUE(GameManager::instance()->currentMode->killsBox->activeSelf());
    // The start countdown leaves the screen with the intro.
    engine::GameObject* countdown = engine::Engine::Current().activeScene().Find("StartTimerBox");
    ASSERT_TRUE(countdown);
    EXPECT_FALSE(countdown->activeInHierarchy());
}

// A mode that names bot stats of its own hands them to every bot of its matches; the others
// keep the stats the modes share.
TEST(MatchSceneBots, AModeWithBotStatsOfItsOwnHandsThemToItsBots) {
    for (const GameModeType mode : {GameModeType::Domination, GameModeType::TDM}) {
        AppController::ResetToDefaults();
        AppController::SelectedMode = mode;
        engine::TemporaryPreferenceStore prefs;
        engine::LogCapture log;
        engine::Engine engine{engine::EngineConfig{.seed = 5}};
        MatchSceneAssets assets = StandIns();
        assets.soldier = ShippedMatchAssets().soldier;
        RegisterMatchScenes(engine, assets);
        engine.LoadSceneAsync(MatchSceneNumber(0));
        engine.RunFrames(20);  // built, started, the team manager's bots made
        data::AssetRegistry& registry = data::AssetRegistry::Current();
        const GameModeData& data = (*registry.Get<GameModeSet>())[static_cast<std::size_t>(mode)];
        const NpcStatsAsset expected = registry.GetNpcStats(data);
        ASSERT_TRUE(K_TeamManager::instance());
        for (const auto& entry : K_TeamManager::instance()->_team2) {
            ASSERT_TRUE(entry);
            const auto* bot = entry->GetComponent<NPCSoldier>();
            ASSERT_TRUE(bot);
            EXPECT_EQ(bot->_npcStats.get(), expected.get()) << data._modeName;
        }
        if (mode == GameModeType::TDM) {
            EXPECT_EQ(expected.get(), registry.Get<NpcStats>().get());
        } else {
            EXPECT_NE(expected.get(), registry.Get<NpcStats>().get());
            EXPECT_GT(expected->_walkSpeed, registry.Get<NpcStats>()->_walkSpeed)
                << "domination's bots walk to the zone faster";
        }
    }
    AppController::ResetToDefaults();
}

TEST_F(MatchSceneTest, TheRosterScreenCarriesItsDrawIntoTheMatch) {
    AppController::SelectedMode = GameModeType::FreeForAll;
    AppController::_gamePlayScene = MatchSceneNumber(1);
    Load(AppController::_gamePlayLoadingScene);
    ASSERT_TRUE(EnemyDataLoader::instance());
    const std::string drawn = EnemyDataLoader::instance()->_players[4]->_name;
    RunSeconds(15.0);  // the reveal, the versus screen, the load
    ASSERT_TRUE(K_TeamManager::instance());
    RunSeconds(0.2);
    const std::vector<K_PlayerStats*> records = Records();
    EXPECT_EQ(records[4]->_name, drawn);
    EXPECT_EQ(records[7]->_teamID, 8);  // free-for-all: a team each
    EXPECT_EQ(GameManager::instance()->currentMode->gameObject().name(), "FreeForAll");
}

TEST_F(MatchSceneTest, TheFreeForAllPodiumShowsTheLeaderOfTheRunningMatch) {
    AppController::SelectedMode = GameModeType::FreeForAll;
    Load(MatchSceneNumber(0));
    RunSeconds(11.5);
    ASSERT_TRUE(GameManager::gameStart());
    const std::vector<K_PlayerStats*> records = Records();
    // Ahead of everybody, still short of the target so the match goes on.
    records[6]->pS->kills = GameManager::instance()->currentMode->_data.KillsTarget - 1;
    GameManager::instance()->OnKill(records[6], records[1]);
    const std::vector<FreeForAllPodium*> podiums = engine.FindObjectsOfType<FreeForAllPodium>(true);
    ASSERT_EQ(podiums.size(), 1u);
    ASSERT_FALSE(podiums[0]->top.empty());
    const miniProfileDisplay& first = *podiums[0]->top[0];
    EXPECT_TRUE(first.gameObject().activeInHierarchy());
    EXPECT_EQ(first._PS->pS, records[6]->pS);
    EXPECT_EQ(first.nameText->text, records[6]->_name);
}

TEST_F(MatchSceneTest, TheEndOfAnMpMatchRecordsItAndPaysOutOnceTheScorecardIsClosed) {
    AppController::SelectedMode = GameModeType::TDM;
    Load(MatchSceneNumber(0));
    RunSeconds(12.0);
    ASSERT_TRUE(GameManager::gameStart());
    const std::vector<K_PlayerStats*> records = Records();
    const int target = GameManager::instance()->currentMode->_data.KillsTarget;
    records[0]->pS->kills = target;  // the player's team reaches the target
    GameManager::instance()->OnKill(records[0], records[6]);
    EXPECT_FALSE(GameManager::gameStart());
    RunSeconds(1.1);
    UiManager& ui = *UiManager::instance();
    EXPECT_TRUE(ui.VictoryAnim->activeSelf());
    // A win is recorded with its payout, as one grant, once the scorecard is closed.
    EXPECT_EQ(prefs.store().GetInt("MPmatches", 0), 0);
    RunSeconds(5.2);
    ASSERT_TRUE(ui._scorecardNextBtn->activeSelf());
    // The scorecard's rows are the scoreboard's, kept current.
    EXPECT_EQ(ScoreBoardManager::instance()->_team1Stats[0]->killsText->text,
              std::to_string(target));
    ASSERT_TRUE(ui._scorecardNextBtn->GetComponent<engine::Button>()->Click());
    RunSeconds(0.2);
    EXPECT_TRUE(ui.WinDialouge->activeSelf());
    const int baseXP = 25 + 5 * target;
    EXPECT_EQ(ui.RewardText->text, std::to_string(2 * baseXP));
    EXPECT_EQ(prefs.store().GetInt("MPmatches", 0), 1);
    EXPECT_EQ(CurrencyManager::instance()->GetCoins(),
              data::AssetRegistry::Current().Get<WalletData>()->_CoinDefaultValue + 2 * baseXP);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "UiManager"));
}

}  // namespace
}  // namespace skirmish
