/*
 * Binds the scoreboard's rows to the match record's slots and refreshes rows and team totals on
 * each kill. Enabling subscribes to kills and to side changes; a side change links the rows again,
 * so they follow the new slots. Linking only sets which record a row shows, and drawing is left to
 * the row's own UpdateUI.
 */
#include "hud/score_board_manager.h"

#include <string>

#include "hud/player_score_stats_ui.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/k_team_manager.h"
#include "match/match_record.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {

namespace {

// The scoreboard's class-wide instance, one per engine.
using Scoreboard = engine::ClassWide<ScoreBoardManager>;

// Points `rows` at the slots of `side`. A side with more members than rows lists the ones
// that fit and says so.
void LinkSide(const std::vector<engine::Ref<playerScoreStatsUI>>& rows, int side) {
    const auto& slots = MatchRecord::Current().Side(side);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (playerScoreStatsUI* row = rows[i].get()) {
            // Rows past the end are cleared too, so nobody lingers from a longer list: with 3
            // members and 5 rows, rows 3 and 4 become empty.
            row->_PS = i < slots.size() ? slots[i] : engine::Ref<K_PlayerStats>();
        }
    }
    if (slots.size() > rows.size()) {
        engine::Log::Warning("ScoreBoardManager: team " + std::to_string(side) + " has " +
                             std::to_string(slots.size()) + " members but " +
                             std::to_string(rows.size()) + " rows; the last ones are not listed");
    }
}

void Redraw(const std::vector<engine::Ref<playerScoreStatsUI>>& rows) {
    for (const auto& row : rows) {
        if (row) {
            row->UpdateUI();
        }
    }
}

}  // namespace

engine::Ref<ScoreBoardManager>& ScoreBoardManager::instance() {
    return Scoreboard::instance();
}

void ScoreBoardManager::Awake() {
    Scoreboard::Claim(*this);
}

void ScoreBoardManager::OnEnable() {
    killSub_ = GameManager::OnKillEvent().Subscribe(
        [this](K_PlayerStats* r1, K_PlayerStats* r2) { OnUpdateScoreCard(r1, r2); });
    sidesSub_ = MatchRecord::Current().OnSidesChanged().Subscribe([this] { LinkRows(); });
    // Side changes made while the component was disabled went unheard, so the rows are linked once
    // here.
    LinkRows();
}

// Both listeners capture this, so neither may stay subscribed once the component is disabled.
void ScoreBoardManager::OnDisable() {
    killSub_.Reset();
    sidesSub_.Reset();
}

void ScoreBoardManager::LinkRows() {
    LinkSide(_team1Stats, 1);
    LinkSide(_team2Stats, 2);
}

int ScoreBoardManager::Team1Kills() const {
    return MatchRecord::Current().Totals(1).kills;
}
int ScoreBoardManager::Team2Kills() const {
    return MatchRecord::Current().Totals(2).kills;
}

// The arguments are ignored because rows and totals are read from the match record, so a kill with
// an absent killer or victim takes the same path.
void ScoreBoardManager::OnUpdateScoreCard(K_PlayerStats* /*r1*/, K_PlayerStats* /*r2*/) {
    // Totals are counted even while the panel is hidden; hidden rows catch up when shown.
    if (_scoreBoard && _scoreBoard->activeInHierarchy()) {
        Redraw(_team1Stats);
        Redraw(_team2Stats);
    }
    if (t1KillsText) {
        t1KillsText->text = std::to_string(Team1Kills());
    }
    if (t2KillsText) {
        t2KillsText->text = std::to_string(Team2Kills());
    }
}

}  // namespace skirmish
