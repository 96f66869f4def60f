/*
 * Sets scores by hand and checks when each mode's rules end a match and who wins it: team
 * deathmatch, the weapon-restricted modes, domination and free-for-all. A test builds a
 * RunningMatch, writes kills or capture points, and brings about an end check directly, through
 * the hub's kill report or by letting the clock run. The check stops play at once, but the result
 * is announced after a wait, so frames must run before it can be read. The later tests cover the
 * match record, the clock's two directions, switching the rules off and the free-for-all ranking.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "match/domination_mode.h"
#include "match/free_for_all.h"
#include "match/match_record.h"
#include "match/tdm_mode.h"
#include "match/weapon_only_mode.h"
#include "match_fixture.h"
#include "platform/core/log.h"

namespace skirmish {
namespace {

using match_test::MatchScene;

// KillsTarget is also the capture point target when the rules are domination. The default 300 s
// clock cannot interfere with a test that runs 70 frames, a little over a second at 60 frames per
// second.
GameModeData Target(int kills, float clock = 300.0f, bool forward = false) {
    GameModeData data;
    data.KillsTarget = kills;
    data.StartTimer = clock;
    data.TimeForward = forward;
    return data;
}

// A running match under rules T with a target of 10: the rules are active, the start signal
// given, and the clock stopped so the test decides when time is up.
template <typename T>
struct RunningMatch {
    // The listener is in place before any check can run, so no result is missed. The first tick
    // passes without the start signal, which makes the next tick the first frame of play.
    explicit RunningMatch(GameModeType mode, GameModeData data = Target(10)) {
        rules = m.AddHubWithMode<T>(mode, data);
        m.ListenForGameOver();
        m.engine.Tick();
        GameManager::gameStart() = true;
    }
    // Runs the end check as a kill or a time-up would, and waits for the result.
    std::optional<bool> Check(bool timeUp) {
        // Writes the flag the rules read instead of running the clock down, so a time-up case
        // needs no frames before the check.
        m.timer->timeUp = timeUp;
        rules->CheckGameCondition(nullptr);
        return m.ResultAfterWait();
    }
    MatchScene m;
    T* rules = nullptr;
};

// Kills are listed per member and the rules add them up, so {5, 5} reaches a target of 10. A list
// may be shorter than the team.
struct TeamCase {
    const char* name;
    std::vector<int> team1;
    std::vector<int> team2;
    bool timeUp;
    std::optional<bool> result;  // empty: the match goes on
};

// Shared by team deathmatch and the weapon modes, for a target of 10. The {10} against {12} row
// pins the order of the tests: comparing totals would give team 2 the match, yet team 1 wins
// because its target is looked at first. At time-up only a strict lead wins, so 4:3 is a win and
// 4:4 a loss.
const std::vector<TeamCase>& TeamCases() {
    static const std::vector<TeamCase> cases = {
        {"both below, time left", {4, 5}, {3, 6}, false, std::nullopt},
        {"team 1 at target", {5, 5}, {0}, false, true},
        {"team 2 at target", {1}, {2, 2, 2, 2, 2}, false, false},
        {"both at target: team 1 is tested first", {10}, {12}, false, true},
        {"time up, team 1 ahead", {3, 1}, {3}, true, true},
        {"time up, team 2 ahead", {1}, {1, 1}, true, false},
        {"time up, tie loses", {2, 2}, {4}, true, false},
        {"time up, nobody scored: tie loses", {}, {}, true, false},
        {"time up but team 2 at target", {9}, {10}, true, false},
    };
    return cases;
}

TEST(ModeRulesTest, TeamDeathmatchEndConditions) {
    for (const TeamCase& c : TeamCases()) {
        SCOPED_TRACE(c.name);
        // Every row needs a new match, because a decided one ignores later checks.
        RunningMatch<TdmMode> match(GameModeType::TDM);
        match.m.SetKills(c.team1, c.team2);
        EXPECT_EQ(match.Check(c.timeUp), c.result);
    }
}

TEST(ModeRulesTest, WeaponRestrictedModesPlayByTeamDeathmatchRules) {
    // Both modes run on the same rules class, so each goes through the whole table.
    for (GameModeType mode : {GameModeType::KnivesOnly, GameModeType::ShotgunOnly}) {
        for (const TeamCase& c : TeamCases()) {
            SCOPED_TRACE(std::string(c.name) + " in mode " +
                         std::to_string(static_cast<int>(mode)));
            RunningMatch<SpecificWeaponMode> match(mode);
            match.m.SetKills(c.team1, c.team2);
            EXPECT_EQ(match.Check(c.timeUp), c.result);
        }
    }
}

// A total above the target counts as reaching it, as the 3:11 row shows, and a tie at time-up
// loses just as in team deathmatch.
TEST(ModeRulesTest, DominationEndConditionsOnCapturePoints) {
    struct Case {
        const char* name;
        int team1;
        int team2;
        bool timeUp;
        std::optional<bool> result;
    };
    const Case cases[] = {
        {"both below", 9, 9, false, std::nullopt},
        {"team 1 at target", 10, 3, false, true},
        {"team 2 at target", 3, 11, false, false},
        {"both at target: team 1 first", 10, 10, false, true},
        {"time up, team 1 ahead", 5, 4, true, true},
        {"time up, tie loses", 6, 6, true, false},
        {"time up, team 2 ahead", 0, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningMatch<DominationMode> match(GameModeType::Domination);
        // Each team has 40 kills against a target of 10, so rules that looked at kills would end
        // even the row where the match must go on.
        match.m.SetKills({20, 20}, {20, 20});  // kills do not decide domination
        match.m.SetCapturePoints(c.team1, c.team2);
        EXPECT_EQ(match.Check(c.timeUp), c.result);
    }
}

// The player is measured against the best of all the others, teammates included. Sharing the top
// is enough to win, unlike a team tie: at 5:5 on time-up, or with nobody scoring, the player wins.
TEST(ModeRulesTest, FreeForAllEndConditions) {
    struct Case {
        const char* name;
        std::vector<int> team1;  // entry 0 is the player
        std::vector<int> team2;
        bool timeUp;
        std::optional<bool> result;
    };
    const Case cases[] = {
        {"nobody at target", {9, 2}, {8}, false, std::nullopt},
        {"player reaches target", {10}, {9}, false, true},
        {"a bot reaches target", {4}, {1, 10}, false, false},
        {"player shares the top at target", {10, 10}, {}, false, true},
        {"a teammate slot reaches target: everybody is a rival", {3, 10}, {}, false, false},
        {"time up, player shares the top", {5}, {0, 5}, true, true},
        {"time up, a bot ahead", {5}, {6}, true, false},
        {"time up, nobody scored", {}, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningMatch<FreeForAll> match(GameModeType::FreeForAll);
        match.m.SetKills(c.team1, c.team2);
        EXPECT_EQ(match.Check(c.timeUp), c.result);
    }
}

TEST(ModeRulesTest, ATeamCountsTheMembersInTheRecordAndSkipsEmptySlots) {
    RunningMatch<TdmMode> match(GameModeType::TDM);
    MatchScene& m = match.m;
    m.SetKills({3, 3, 3, 3, 3}, {2, 2, 2, 2, 2});
    MatchRecord& record = m.engine.Facility<MatchRecord>();
    // Shrinking the side to three leaves out two members with 3 kills each. Counting all five
    // would give 15 and end the match.
    record.SetSide(1, 3);  // a team of three: the other two combatants play for nobody
    for (std::size_t i = 0; i < 3; ++i) {
        record.Enter(1, i, m.team1Records[i]);
    }
    record.Enter(2, 1, nullptr);  // an entry that had no record
    EXPECT_FALSE(match.Check(false).has_value());
    // Three members with 3 kills make 9; five with 2 would make 10, but the emptied slot takes one
    // away and leaves 8. Both totals stay under the target, so a miscount in either team would
    // also end the match.
    EXPECT_EQ(match.rules->_t1kills, 9);
    EXPECT_EQ(match.rules->_t2kills, 8);
}

// The 10 kills stay in the player's own stats, so the zero total shows that the rules count
// through the match record alone. Without teams the match neither ends nor repeats its message on
// the second check.
TEST(ModeRulesTest, RulesOnAnEmptyRecordSayOnceThatTheyCountNothing) {
    RunningMatch<TdmMode> match(GameModeType::TDM);
    match.m.SetKills({10}, {});
    match.m.engine.Facility<MatchRecord>().Clear();
    engine::LogCapture log;
    match.rules->CheckGameCondition(nullptr);
    match.rules->CheckGameCondition(nullptr);
    EXPECT_EQ(log.Count("the match record has no teams"), 1u);
    EXPECT_EQ(match.rules->_t1kills, 0);
    EXPECT_TRUE(GameManager::gameStart());
}

// Both checks run before any frame does, so the second falls inside the wait for the first result.
// The 70 frames outlast that wait, and exactly one loss must have been heard.
TEST(ModeRulesTest, TheDecidedMatchStaysDecidedOnLaterChecks) {
    RunningMatch<TdmMode> match(GameModeType::TDM);
    match.m.SetKills({}, {10});
    match.rules->CheckGameCondition(nullptr);  // lost
    match.m.SetKills({10}, {10});
    match.rules->CheckGameCondition(nullptr);  // would be a win, but the match is over
    match.m.engine.RunFrames(70);
    EXPECT_EQ(match.m.gameOvers, std::vector<bool>{false});
}

TEST(ModeRulesTest, AKillThroughTheHubEndsTheMatch) {
    RunningMatch<TdmMode> match(GameModeType::TDM, Target(3));
    match.m.SetKills({3}, {});
    // The kills are already at the target; the report is only what makes the hub run the end
    // check.
    match.m.hub->OnKill(match.m.team1Records[0], match.m.team2Records[0]);
    EXPECT_FALSE(GameManager::gameStart());
    EXPECT_EQ(match.m.ResultAfterWait(), true);
}

TEST(ModeRulesTest, ACountingDownClockEndsTheMatchAtTimeUp) {
    RunningMatch<TdmMode> match(GameModeType::TDM, Target(10, 2.0f));
    match.m.SetKills({1}, {2});
    match.m.engine.RunFrames(100);  // 1.67 s: time left
    EXPECT_TRUE(GameManager::gameStart());
    // 130 frames in all are 2.17 s, past the 2 s on the clock.
    match.m.engine.RunFrames(30);
    EXPECT_FALSE(GameManager::gameStart());
    EXPECT_EQ(match.m.ResultAfterWait(), false);
    EXPECT_EQ(match.m.timer->_timeText->text, "00:00") << "the clock stops at time-up";
}

// The tick in RunningMatch comes before the start signal and must not use up the clock, so the
// match ends on the tick made here, with team 1 ahead 2:1.
TEST(ModeRulesTest, AClockStartingAtZeroEndsTheMatchOnTheFirstFrameOfPlay) {
    RunningMatch<TdmMode> match(GameModeType::TDM, Target(10, 0.0f));
    match.m.SetKills({2}, {1});
    match.m.engine.Tick();
    EXPECT_FALSE(GameManager::gameStart());
    EXPECT_EQ(match.m.ResultAfterWait(), true);
}

TEST(ModeRulesTest, ACountingUpClockNeverTimesOut) {
    RunningMatch<TdmMode> match(GameModeType::TDM, Target(5, 0.0f, /*forward=*/true));
    // 1230 frames are 20.5 s; the half second to spare keeps the text at 00:20 even if the count
    // is a few frames off.
    match.m.engine.RunFrames(60 * 20 + 30);
    EXPECT_TRUE(GameManager::gameStart());
    EXPECT_FALSE(match.m.timer->timeUp);
    EXPECT_EQ(match.m.timer->_timeText->text, "00:20");
    match.m.SetKills({}, {5});
    match.rules->CheckGameCondition(nullptr);
    EXPECT_EQ(match.m.ResultAfterWait(), false) << "it ends only by kills";
}

TEST(ModeRulesTest, StoppingTheRulesUnhooksThemAndHidesTheirHud) {
    RunningMatch<TdmMode> match(GameModeType::TDM, Target(1));
    engine::GameObject* killsBox = match.m.scene.CreateObject("KillsBox");
    engine::GameObject* spawner = match.m.scene.CreateObject("Spawner");
    spawner->SetActive(false);
    match.rules->killsBox = killsBox;
    match.rules->_spawner = spawner;
    // The box and spawner were assigned after the rules had started, so the rules are switched off
    // and on again to start with both in place.
    match.rules->gameObject().SetActive(false);
    match.rules->gameObject().SetActive(true);
    EXPECT_TRUE(spawner->activeSelf()) << "starting the rules starts their spawner";

    match.rules->gameObject().SetActive(false);
    EXPECT_FALSE(killsBox->activeSelf());
    EXPECT_FALSE(spawner->activeSelf());
    match.m.SetKills({5}, {});
    // The target is 1 and team 1 has 5 kills, so a rule still hooked to either the kill report or
    // the time-up event would end the match.
    match.m.hub->OnKill(match.m.team1Records[0], match.m.team2Records[0]);
    K_Timer::OnTimeUp().Invoke(nullptr);
    EXPECT_TRUE(GameManager::gameStart()) << "stopped rules decide nothing";
}

// The free-for-all rules' rankings, as the podium on the HUD hears them.
struct RankingListener {
    // The callback keeps a pointer to this object, so a listener must not be copied or moved once
    // made.
    RankingListener() {
        sub = FreeForAll::OnTopPositions().Subscribe(
            [this](const std::vector<K_PlayerStats*>& ranking) { rankings.push_back(ranking); });
    }
    std::vector<std::vector<K_PlayerStats*>> rankings;
    engine::Subscription sub;
};

TEST(ModeRulesTest, FreeForAllRanksByKillsKeepingCollectedOrderOnTies) {
    RunningMatch<FreeForAll> match(GameModeType::FreeForAll);
    RankingListener heard;
    auto& m = match.m;
    // Collected order: team 1 (player first), then team 2.
    m.SetKills({2, 5, 0, 5, 1}, {7, 5, 0, 2, 0});
    match.rules->GetTopPositionsData();
    // 7 leads, then the three fives, the two twos, the one and the three zeros. Within each group
    // team 1 comes before team 2 and lower slots come first, which a sort that reorders equals
    // would break.
    const std::vector<K_PlayerStats*> expected = {
        m.team2Records[0], m.team1Records[1], m.team1Records[3], m.team2Records[1],
        m.team1Records[0], m.team2Records[3], m.team1Records[4], m.team1Records[2],
        m.team2Records[2], m.team2Records[4],
    };
    ASSERT_EQ(heard.rankings.size(), 1u);
    EXPECT_EQ(heard.rankings[0], expected);
}

TEST(ModeRulesTest, FreeForAllCountersFollowKillsAndTheRankingOnlyWhileTheMatchRuns) {
    RunningMatch<FreeForAll> match(GameModeType::FreeForAll);
    RankingListener heard;
    auto& ffa = *match.rules;
    ffa._playerKillsText = match.m.scene.CreateObject("Mine")->AddComponent<engine::Text>();
    ffa._maxKillsText = match.m.scene.CreateObject("Best")->AddComponent<engine::Text>();
    match.m.SetKills({3}, {0, 6});
    // Takes back the start signal RunningMatch gave, to check that the counters are written even
    // when no match is running.
    GameManager::gameStart() = false;
    ffa.CheckGameCondition(nullptr);
    EXPECT_EQ(ffa._playerKillsText->text, "3");
    EXPECT_EQ(ffa._maxKillsText->text, "6");
    EXPECT_TRUE(heard.rankings.empty()) << "no ranking before the start";

    GameManager::gameStart() = true;
    ffa.CheckGameCondition(nullptr);
    ASSERT_EQ(heard.rankings.size(), 1u);
    EXPECT_EQ(heard.rankings[0][0], match.m.team2Records[1]);
    EXPECT_EQ(heard.rankings[0][1], match.m.team1Records[0]);
}

}  // namespace
}  // namespace skirmish
