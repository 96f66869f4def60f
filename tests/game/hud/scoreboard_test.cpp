// The scoreboard's rows and team totals, and the podium card that shares the rows' drawing.
#include <gtest/gtest.h>

#include "hud/mini_profile_display.h"
#include "hud/player_score_stats_ui.h"
#include "hud/score_board_manager.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/k_team_manager.h"
#include "platform/core/engine.h"

namespace skirmish {
namespace {

// Two teams of `members` combatants with `rows` scoreboard rows each; the panel starts hidden.
struct Board {
    Board(int members, int rows) {
        auto& scene = engine.CreateLiveScene("match");
        auto* teams = scene.CreateObject("Teams")->AddComponent<K_TeamManager>();
        teams->_team1.resize(static_cast<std::size_t>(members));
        teams->_team2.resize(static_cast<std::size_t>(members));
        auto* hub = scene.CreateObject("Hub");
        board = hub->AddComponent<ScoreBoardManager>();
        board->t1KillsText = hub->AddComponent<engine::Text>();
        board->t2KillsText = scene.CreateObject("T2")->AddComponent<engine::Text>();
        panel = scene.CreateObject("Panel", &hub->transform());
        panel->SetActive(false);
        board->_scoreBoard = panel;
        for (int i = 0; i < rows; ++i) {
            for (auto* team : {&board->_team1Stats, &board->_team2Stats}) {
                auto* rowObject = scene.CreateObject("Row", &panel->transform());
                auto* row = rowObject->AddComponent<playerScoreStatsUI>();
                row->killsText = rowObject->AddComponent<engine::Text>();
                auto* record = scene.CreateObject("Combatant")->AddComponent<K_PlayerStats>();
                row->_PS = record;
                team->push_back(row);
            }
        }
    }
    playerScore& Score(int team, int row) {
        auto& rows = team == 1 ? board->_team1Stats : board->_team2Stats;
        return *rows[static_cast<std::size_t>(row)]->_PS->pS;
    }
    std::string RowKills(int team, int row) {
        auto& rows = team == 1 ? board->_team1Stats : board->_team2Stats;
        return rows[static_cast<std::size_t>(row)]->killsText->text;
    }
    void Kill() { GameManager::OnKillEvent().Invoke(nullptr, nullptr); }

    engine::Engine engine;
    ScoreBoardManager* board = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST(ScoreBoard, TeamTotalsFollowEveryKillWhileThePanelIsHidden) {
    Board b(5, 5);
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
    b.panel->SetActive(true);
    b.Score(2, 1).kills = 6;
    b.Kill();
    EXPECT_EQ(b.RowKills(2, 1), "6");
    EXPECT_EQ(b.board->t2KillsText->text, "6");
}

TEST(ScoreBoard, CountsOnlyAsManyRowsAsTheTeamHasMembers) {
    {
        Board fewerMembers(2, 4);
        fewerMembers.Score(1, 1).kills = 1;
        fewerMembers.Score(1, 2).kills = 5;  // a spare row, no combatant
        fewerMembers.Kill();
        EXPECT_EQ(fewerMembers.board->t1KillsText->text, "1");
    }
    {
        Board fewerRows(5, 3);  // a short scoreboard must not read past its rows
        fewerRows.Score(2, 2).kills = 2;
        fewerRows.Kill();
        EXPECT_EQ(fewerRows.board->t2KillsText->text, "2");
    }
}

TEST(ScoreBoard, ListensOnlyWhileEnabled) {
    Board b(5, 5);
    b.board->SetEnabled(false);
    b.Score(1, 0).kills = 1;
    b.Kill();
    EXPECT_EQ(b.board->t1KillsText->text, "");
    b.board->SetEnabled(true);
    b.Kill();
    EXPECT_EQ(b.board->t1KillsText->text, "1");
}

TEST(CombatantCard, DrawsLooksRankNameAndScoreAndSkipsAbsentWidgets) {
    engine::Engine engine;
    auto& scene = engine.CreateLiveScene("podium");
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
    record->pS->deaths = 2;

    auto* cardObject = scene.CreateObject("Card");
    auto* card = cardObject->AddComponent<miniProfileDisplay>();
    card->avatarImg = cardObject->AddComponent<engine::Image>();
    card->borderImg = scene.CreateObject("Border")->AddComponent<engine::Image>();
    card->borderImg->sprite = "stale";
    card->flagImg = scene.CreateObject("Flag")->AddComponent<engine::Image>();
    card->rankImg = scene.CreateObject("Rank")->AddComponent<engine::Image>();
    card->nameText = cardObject->AddComponent<engine::Text>();
    card->scoreText = scene.CreateObject("Score")->AddComponent<engine::Text>();
    card->killsText = scene.CreateObject("Kills")->AddComponent<engine::Text>();
    // No deaths text on this card.
    card->pd = looks;
    card->_PS = record;
    card->OnUpdateUi();

    EXPECT_EQ(card->avatarImg->sprite, "a1");
    EXPECT_EQ(card->borderImg->sprite, "");
    EXPECT_EQ(card->flagImg->sprite, "f2");
    EXPECT_EQ(card->rankImg->sprite, "r1");
    EXPECT_EQ(card->nameText->text, "Wren");
    EXPECT_EQ(card->scoreText->text, "340");
    EXPECT_EQ(card->killsText->text, "3");
}

}  // namespace
}  // namespace skirmish
