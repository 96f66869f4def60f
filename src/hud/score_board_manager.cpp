#include "hud/score_board_manager.h"

#include <algorithm>
#include <string>

#include "hud/player_score_stats_ui.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/k_team_manager.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"

namespace skirmish {

namespace {

// The scoreboard's class-wide instance, one per engine.
using Scoreboard = engine::ClassWide<ScoreBoardManager>;

// Kills over the first `members` rows; redraws them too when the panel is on screen. A team
// with more members than rows counts only the rows there are.
int SumKills(const std::vector<engine::Ref<playerScoreStatsUI>>& rows, std::size_t members,
             bool redraw) {
    int total = 0;
    const std::size_t count = std::min(rows.size(), members);
    for (std::size_t i = 0; i < count; ++i) {
        playerScoreStatsUI* row = rows[i].get();
        if (!row) {
            continue;
        }
        if (redraw) {
            row->UpdateUI();
        }
        if (row->_PS && row->_PS->pS) {
            total += row->_PS->pS->kills;
        }
    }
    return total;
}

std::size_t TeamSize(bool team1) {
    K_TeamManager* teams = K_TeamManager::instance().get();
    if (!teams) {
        return 0;
    }
    return team1 ? teams->_team1.size() : teams->_team2.size();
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
}

void ScoreBoardManager::OnDisable() {
    killSub_.Reset();
}

int ScoreBoardManager::Team1Kills() const {
    return SumKills(_team1Stats, TeamSize(true), false);
}
int ScoreBoardManager::Team2Kills() const {
    return SumKills(_team2Stats, TeamSize(false), false);
}

void ScoreBoardManager::OnUpdateScoreCard(K_PlayerStats* r1, K_PlayerStats* r2) {
    // Totals are counted even while the panel is hidden; hidden rows catch up when shown.
    const bool shown = _scoreBoard && _scoreBoard->activeInHierarchy();
    const int t1 = SumKills(_team1Stats, TeamSize(true), shown);
    const int t2 = SumKills(_team2Stats, TeamSize(false), shown);
    if (t1KillsText) {
        t1KillsText->text = std::to_string(t1);
    }
    if (t2KillsText) {
        t2KillsText->text = std::to_string(t2);
    }
}

}  // namespace skirmish
