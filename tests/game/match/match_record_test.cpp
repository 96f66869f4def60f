// The match record: what it holds, its team totals after real kills and captures, and that the
// mode rules end a match on it alone, with no scoreboard anywhere in the scene.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/k_health.h"
#include "game/match/roster_fixture.h"
#include "hud/score_board_manager.h"
#include "match/domination_mode.h"
#include "match/free_for_all.h"
#include "match/k_team_manager.h"
#include "match/match_record.h"
#include "match/tdm_mode.h"
#include "match/trigger_check.h"
#include "match_fixture.h"
#include "platform/core/log.h"

namespace skirmish {
namespace {

void ExpectTotals(const TeamTotals& t, int score, int kills, int deaths, int capturePoints) {
    EXPECT_EQ(t.score, score);
    EXPECT_EQ(t.kills, kills);
    EXPECT_EQ(t.deaths, deaths);
    EXPECT_EQ(t.capturePoints, capturePoints);
}

TEST(MatchRecordTest, TotalsFollowKillsAssistsDeathsAndCapturesOnTheSharedScoreRecords) {
    match_test::MatchScene m(3);
    const MatchRecord& record = m.engine.Facility<MatchRecord>();
    for (K_PlayerStats* bot : m.team2Records) {
        bot->gameObject().AddComponent<K_Health>();
    }
    engine::GameObject* zone = m.scene.CreateObject("Zone");
    zone->SetTag("zone");
    auto* counter = m.team2Records[1]->gameObject().AddComponent<triggerCheck>();
    m.engine.Tick();
    GameManager::gameStart() = true;

    // Team 1's second member wounds a bot and the third finishes it: a kill and an assist.
    auto* victim = m.team2Records[0]->gameObject().GetComponent<K_Health>();
    victim->ApplyDamage(60.0f, false, m.team1Records[1], false);
    victim->ApplyDamage(60.0f, false, m.team1Records[2], false);
    ASSERT_TRUE(victim->isdead);
    counter->ZoneEntered(*zone);
    m.engine.RunFrames(66);  // 1.1 s inside: one capture point

    ExpectTotals(record.Totals(1), 120, 1, 0, 0);
    ExpectTotals(record.Totals(2), 0, 0, 1, 1);
}

TEST(MatchRecordTest, SlotsKeepTheirPlaceAndBadEntriesAreRefusedNamingTheCulprit) {
    match_test::MatchScene m(2);
    MatchRecord& record = m.engine.Facility<MatchRecord>();
    EXPECT_EQ(record.Player(), m.team1Records[0]);
    EXPECT_EQ(record.AllRecords(),
              (std::vector<K_PlayerStats*>{m.team1Records[0], m.team1Records[1], m.team2Records[0],
                                           m.team2Records[1]}));

    engine::LogCapture log;
    record.Enter(2, 2, m.team1Records[1]);
    record.Enter(3, 0, m.team1Records[1]);
    record.SetSide(0, 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "side 2 has no slot 2; 'Bot1'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "side 3 has no slot 0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "there is no side 0"));
    EXPECT_EQ(record.Side(2).size(), 2u) << "refused entries change nothing";

    // A record whose object is gone reads as nobody instead of dangling.
    m.team2Records[1]->pS->kills = 4;
    m.engine.Destroy(&m.team2Records[1]->gameObject());
    m.engine.Tick();
    EXPECT_EQ(record.Records(2).size(), 1u);
    EXPECT_EQ(record.Totals(2).kills, 0);

    record.Clear();
    EXPECT_FALSE(record.HasSides());
    EXPECT_EQ(record.Player(), nullptr);
}

// A whole MP match as the scene builder lays it out, minus every HUD piece: the lobby's roster,
// the player, a team manager that creates the bots and fills the record, a clock and a hub with
// the rules under test. There is no scoreboard, so the rules can count only on the record.
using AddRulesFn = GameMode* (*)(engine::GameObject&);

template <typename Rules>
GameMode* AddRecordOnlyRules(engine::GameObject& object) {
    return object.AddComponent<Rules>();
}

struct RecordOnlyMatch {
    RecordOnlyMatch(GameModeType mode, const GameModeData& data, AddRulesFn addRules)
        : selected(mode) {
        engine::Scene& scene = engine.CreateLiveScene("match");
        roster = roster_test::MakeRoster(scene);
        scene.CreateObject("Clock")->AddComponent<K_Timer>();
        engine::GameObject* player = scene.CreateObject("Player");
        player->SetTag("Player");
        player->AddComponent<K_PlayerStats>();

        auto* hub = scene.CreateObject("Hub")->AddComponent<GameManager>();
        engine::GameObject* rulesObject = scene.CreateObject("Rules");
        rulesObject->SetActive(false);
        GameMode* rules = addRules(*rulesObject);
        rules->_data = data;
        hub->_GameModes[static_cast<std::size_t>(GameManager::ModeIndex(mode))] = rules;

        auto* teams = scene.CreateObject("Teams")->AddComponent<K_TeamManager>();
        teams->_team1.resize(5);
        teams->_team2.resize(5);
        teams->_team1[0] = player;
        teams->_npcs = {
            {"Soldier", [](engine::GameObject& root) { root.AddComponent<K_PlayerStats>(); }}};
        gameOverSub = GameManager::OnGameOver().Subscribe([this](bool won) { result = won; });
        engine.RunFrames(7);  // past the team manager's 0.1 s wait
        GameManager::gameStart() = true;
    }
    playerScore& Score(int slot) { return *roster->_players[static_cast<std::size_t>(slot)]->pS; }

    engine::Engine engine;
    roster_test::SelectedMode selected;
    EnemyDataLoader* roster = nullptr;
    std::optional<bool> result;
    engine::Subscription gameOverSub;
};

TEST(MatchRecordTest, TheRulesEndAnMpMatchOnTheRecordWithNoScoreboardInTheScene) {
    GameModeData data;
    data.KillsTarget = 6;
    struct Case {
        const char* name;
        GameModeType mode;
        AddRulesFn addRules;
        int slot;     // the roster slot that reaches the target
        bool byKill;  // ended by a kill through the hub, or else by the next physics step
        bool playerWon;
    };
    const Case cases[] = {
        {"TDM, team 2 reaches the kill target", GameModeType::TDM, AddRecordOnlyRules<TdmMode>, 7,
         true, false},
        {"TDM, team 1 reaches the kill target", GameModeType::TDM, AddRecordOnlyRules<TdmMode>, 3,
         true, true},
        {"free-for-all, the player reaches the kill target", GameModeType::FreeForAll,
         AddRecordOnlyRules<FreeForAll>, 0, true, true},
        {"free-for-all, another slot of side 1 is a rival too", GameModeType::FreeForAll,
         AddRecordOnlyRules<FreeForAll>, 2, true, false},
        {"domination, team 1 holds the zone long enough", GameModeType::Domination,
         AddRecordOnlyRules<DominationMode>, 4, false, true},
        {"domination, team 2 holds the zone long enough", GameModeType::Domination,
         AddRecordOnlyRules<DominationMode>, 8, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto match = std::make_unique<RecordOnlyMatch>(c.mode, data, c.addRules);
        ASSERT_FALSE(ScoreBoardManager::instance());
        ASSERT_EQ(match->engine.Facility<MatchRecord>().Records(1).size(), 5u);
        match->engine.RunFrames(3);
        EXPECT_TRUE(GameManager::gameStart()) << "nobody has scored yet";

        playerScore& score = match->Score(c.slot);
        (c.byKill ? score.kills : score.capturePoints) = data.KillsTarget;
        if (c.byKill) {
            K_PlayerStats* killer = match->roster->_players[static_cast<std::size_t>(c.slot)].get();
            GameManager::instance()->OnKill(killer, match->roster->_players[9].get());
        }
        match->engine.RunFrames(70);  // the physics step, then the hub's one-second wait
        EXPECT_EQ(match->result, c.playerWon);
    }
}

}  // namespace
}  // namespace skirmish
