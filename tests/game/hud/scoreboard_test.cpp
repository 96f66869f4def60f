// The scoreboard's rows and team totals, and the free-for-all podium, whose cards share the
// rows' drawing: all of them draw from the match record or the rules' ranking.
#include <gtest/gtest.h>

#include "hud/free_for_all_podium.h"
#include "hud/mini_profile_display.h"
#include "hud/player_score_stats_ui.h"
#include "hud/score_board_manager.h"
#include "match/free_for_all.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/match_record.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {
namespace {

// Two teams of `members` combatants in the match record, and a scoreboard with `rows` rows a
// team whose panel starts hidden. The board is enabled before the record is filled, as in a
// match, where the team manager enters the combatants a moment after the HUD wakes.
struct Board {
    Board(int members, int rows) {
        auto& scene = engine.CreateLiveScene("match");
        auto* hub = scene.CreateObject("Hub");
        // The board sits on the hub, which stays active, and not on the panel. Hiding the panel
        // therefore leaves the board listening for kills.
        board = hub->AddComponent<ScoreBoardManager>();
        board->t1KillsText = hub->AddComponent<engine::Text>();
        board->t2KillsText = scene.CreateObject("T2")->AddComponent<engine::Text>();
        panel = scene.CreateObject("Panel", &hub->transform());
        // Hidden before the rows are created under it, so they are inactive from the start and
        // draw nothing until a test shows the panel.
        panel->SetActive(false);
        board->_scoreBoard = panel;
        for (int i = 0; i < rows; ++i) {
            for (auto* team : {&board->_team1Stats, &board->_team2Stats}) {
                auto* rowObject = scene.CreateObject("Row", &panel->transform());
                auto* row = rowObject->AddComponent<playerScoreStatsUI>();
                row->killsText = rowObject->AddComponent<engine::Text>();
                team->push_back(row);
            }
        }
        for (int side : {1, 2}) {
            // The side gets its size first, then each combatant is entered at its own slot index.
            record.SetSide(side, static_cast<std::size_t>(members));
            for (int i = 0; i < members; ++i) {
                record.Enter(side, static_cast<std::size_t>(i),
                             scene.CreateObject("Combatant")->AddComponent<K_PlayerStats>());
            }
        }
        // Announced once, after both sides are full, so the board never has to bind its rows to a
        // half-filled record.
        record.Announce();
    }
    // Sides count from 1, slots from 0. Writing through the returned reference changes the record
    // only; the texts follow at the next Kill() or when the panel is shown.
    playerScore& Score(int side, int slot) {
        return *record.Side(side)[static_cast<std::size_t>(slot)]->pS;
    }
    playerScoreStatsUI& Row(int team, int row) {
        auto& rows = team == 1 ? board->_team1Stats : board->_team2Stats;
        return *rows[static_cast<std::size_t>(row)];
    }
    std::string RowKills(int team, int row) { return Row(team, row).killsText->text; }
    // The event carries no killer or victim because the tests write the kills into the record
    // themselves; it serves only as the signal to draw again.
    void Kill() { GameManager::OnKillEvent().Invoke(nullptr, nullptr); }

    // Members are initialized in the order they are declared, so the engine must stay above the
    // record, whose initializer asks it for the facility. It is also destroyed after the members
    // below it.
    engine::Engine engine;
    MatchRecord& record = engine.Facility<MatchRecord>();
    ScoreBoardManager* board = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST(ScoreBoard, TeamTotalsFollowEveryKillWhileThePanelIsHidden) {
    Board b(5, 5);
    // The first and last slots of team 1 are used, so a sum that misses either end fails: 2 + 1 =
    // 3.
    b.Score(1, 0).kills = 2;
    b.Score(1, 4).kills = 1;
    b.Score(2, 3).kills = 4;
    b.Kill();
    EXPECT_EQ(b.board->t1KillsText->text, "3");
    EXPECT_EQ(b.board->t2KillsText->text, "4");
    // Hidden rows are not drawn on a kill; they catch up when shown.
    EXPECT_EQ(b.RowKills(2, 3), "");
    b.panel->SetActive(true);
    EXPECT_EQ(b.RowKills(2, 3), "4");
}

TEST(ScoreBoard, AKillRedrawsTheRowsOfAShownPanelAtOnce) {
    Board b(5, 5);
    // Shown before the score changes, so the row's "6" can come only from the kill event and not
    // from the panel opening.
    b.panel->SetActive(true);
    b.Score(2, 1).kills = 6;
    b.Kill();
    EXPECT_EQ(b.RowKills(2, 1), "6");
    EXPECT_EQ(b.board->t2KillsText->text, "6");
}

TEST(ScoreBoard, RowsShowTheRecordsSlotsAndTotalsCountEveryMember) {
    {
        // Two members for four rows: rows 0 and 1 take slots 0 and 1, rows 2 and 3 stay empty. The
        // kill that follows must also cope with those empty rows.
        Board fewerMembers(2, 4);
        EXPECT_EQ(fewerMembers.Row(1, 1)._PS.get(), fewerMembers.record.Side(1)[1].get());
        EXPECT_FALSE(fewerMembers.Row(1, 2)._PS) << "a spare row shows nobody";
        fewerMembers.Score(1, 1).kills = 1;
        fewerMembers.Kill();
        EXPECT_EQ(fewerMembers.board->t1KillsText->text, "1");
    }
    {
        // The capture has to exist before the board, because the warning is logged while the Board
        // constructor runs.
        engine::LogCapture log;
        Board fewerRows(5, 3);  // a short scoreboard lists whom it can; the team still counts all
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "team 2 has 5 members but 3 rows"));
        // Slot 4 lies beyond the last row, index 2, so these kills reach the total only if it is
        // summed from the record and not from the rows.
        fewerRows.Score(2, 4).kills = 2;
        fewerRows.Kill();
        EXPECT_EQ(fewerRows.board->t2KillsText->text, "2");
    }
}

TEST(ScoreBoard, ListensOnlyWhileEnabled) {
    Board b(5, 5);
    b.board->SetEnabled(false);
    // The kill is written while the board is disabled and its event goes unheard, leaving the text
    // empty instead of "0" or "1".
    b.Score(1, 0).kills = 1;
    b.Kill();
    EXPECT_EQ(b.board->t1KillsText->text, "");
    b.board->SetEnabled(true);
    // This second event adds no kill to the record. The total reads "1" because it is summed anew
    // from the scores, not counted from events.
    b.Kill();
    EXPECT_EQ(b.board->t1KillsText->text, "1");
}

TEST(CombatantCard, DrawsLooksRankNameAndScoreAndSkipsAbsentWidgets) {
    engine::Engine engine;
    auto& scene = engine.CreateLiveScene("podium");
    // The record's ids are zero-based indexes into these lists: avatar 1 is "a1", flag 2 is "f2",
    // and rank 1 is the second entry, with picture "r1".
    auto looks = std::make_shared<playerData>();
    looks->_avatarSprites = {"a0", "a1"};
    looks->_bordersSprites = {"b0"};
    looks->_flagSprites = {"f0", "f1", "f2"};
    looks->_ranks = {{"Recruit", "r0", 0}, {"Private", "r1", 100}};

    auto* record = scene.CreateObject("Combatant")->AddComponent<K_PlayerStats>();
    record->_name = "Wren";
    record->_avatarId = 1;
    record->_borderId = 3;  // outside the list: no picture, no failure
    record->_flagID = 2;
    record->MyRank = 1;
    record->pS->score = 340;
    record->pS->kills = 3;
    // Deaths are set although the card has no text for them, so drawing has a value with nowhere
    // to go and must pass over it.
    record->pS->deaths = 2;

    auto* cardObject = scene.CreateObject("Card");
    auto* card = cardObject->AddComponent<miniProfileDisplay>();
    card->avatarImg = cardObject->AddComponent<engine::Image>();
    card->borderImg = scene.CreateObject("Border")->AddComponent<engine::Image>();
    // A leftover picture tells clearing from skipping: border id 3 in a list of one must empty the
    // sprite, not leave the old one.
    card->borderImg->sprite = "stale";
    card->flagImg = scene.CreateObject("Flag")->AddComponent<engine::Image>();
    card->rankImg = scene.CreateObject("Rank")->AddComponent<engine::Image>();
    card->nameText = cardObject->AddComponent<engine::Text>();
    card->scoreText = scene.CreateObject("Score")->AddComponent<engine::Text>();
    card->killsText = scene.CreateObject("Kills")->AddComponent<engine::Text>();
    // No deaths text on this card.
    card->pd = looks;
    card->_PS = record;
    // Called directly, once the looks and the record are both assigned, since the drawing needs
    // the two together.
    card->OnUpdateUi();

    EXPECT_EQ(card->avatarImg->sprite, "a1");
    EXPECT_EQ(card->borderImg->sprite, "");
    EXPECT_EQ(card->flagImg->sprite, "f2");
    EXPECT_EQ(card->rankImg->sprite, "r1");
    EXPECT_EQ(card->nameText->text, "Wren");
    EXPECT_EQ(card->scoreText->text, "340");
    EXPECT_EQ(card->killsText->text, "3");
}

// The free-for-all podium with `cards` hidden cards, and `combatants` records to rank.
struct PodiumScene {
    PodiumScene(int cards, int combatants) {
        auto& scene = engine.CreateLiveScene("podium");
        podium = scene.CreateObject("Podium")->AddComponent<FreeForAllPodium>();
        for (int i = 0; i < cards; ++i) {
            engine::GameObject* card = scene.CreateObject("Card" + std::to_string(i));
            // Cards start hidden, so one found active later was shown by the podium. The podium's
            // own object stays active and can hear the ranking.
            card->SetActive(false);
            podium->top.emplace_back(card->AddComponent<miniProfileDisplay>());
        }
        for (int i = 0; i < combatants; ++i) {
            ranking.push_back(scene.CreateObject("Rival")->AddComponent<K_PlayerStats>());
        }
    }
    miniProfileDisplay& Card(std::size_t i) { return *podium->top[i]; }

    engine::Engine engine;
    FreeForAllPodium* podium = nullptr;
    std::vector<K_PlayerStats*> ranking;
};

TEST(FreeForAllPodium, ShowsTheRulesRankingInPlaceOrderAndHidesCardsBeyondTheCombatants) {
    PodiumScene p(3, 2);
    // The records are passed in reverse order of creation, so the cards must follow the order of
    // the list given. With two places for three cards, the last stays hidden.
    FreeForAll::OnTopPositions().Invoke({p.ranking[1], p.ranking[0]});
    EXPECT_TRUE(p.Card(0).gameObject().activeSelf());
    EXPECT_EQ(p.Card(0)._PS.get(), p.ranking[1]);
    EXPECT_EQ(p.Card(1)._PS.get(), p.ranking[0]);
    EXPECT_FALSE(p.Card(2).gameObject().activeSelf());
}

TEST(FreeForAllPodium, HearsTheRankingOnlyWhileEnabled) {
    // One card for two combatants also covers a ranking longer than the podium: the first place is
    // shown and the second has no card.
    PodiumScene p(1, 2);
    p.podium->SetEnabled(false);
    FreeForAll::OnTopPositions().Invoke(p.ranking);
    EXPECT_FALSE(p.Card(0).gameObject().activeSelf());
    p.podium->SetEnabled(true);
    // The ranking is sent again because the first one went out while the podium was disabled, and
    // the card is expected to fill from this one.
    FreeForAll::OnTopPositions().Invoke(p.ranking);
    EXPECT_EQ(p.Card(0)._PS.get(), p.ranking[0]);
}

}  // namespace
}  // namespace skirmish
