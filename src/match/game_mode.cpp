#include "match/game_mode.h"

#include <algorithm>

#include "hud/player_score_stats_ui.h"
#include "hud/score_board_manager.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/k_team_manager.h"
#include "match/k_timer.h"
#include "platform/core/log.h"

namespace skirmish {

void GameMode::OnEnable() {
    killSub_ = GameManager::OnKillEvent().Subscribe(
        [this](K_PlayerStats* r1, K_PlayerStats* r2) { OnKill(r1, r2); });
    if (K_Timer* timer = K_Timer::instance().get()) {
        timer->forward = _data.TimeForward;
        timer->startTime(_data.StartTimer);
    } else {
        engine::Log::Warning("GameMode on '" + gameObject().name() +
                             "': the scene has no match clock (K_Timer); the match can end only "
                             "by reaching its target");
    }
    timeUpSub_ = K_Timer::OnTimeUp().Subscribe([this](K_PlayerStats* r2) { CheckGameCondition(r2); });
    if (_spawner) {
        _spawner->SetActive(true);
    }
}

void GameMode::OnDisable() {
    killSub_.Reset();
    timeUpSub_.Reset();
    if (killsBox) {
        killsBox->SetActive(false);
    }
    if (_spawner) {
        _spawner->SetActive(false);
    }
}

void GameMode::OnKill(K_PlayerStats* /*r1*/, K_PlayerStats* r2) {
    CheckGameCondition(r2);
}

void GameMode::CheckGameCondition(K_PlayerStats* /*_killed*/) {}

std::vector<K_PlayerStats*> GameMode::TeamRecords(int team) const {
    std::vector<K_PlayerStats*> records;
    const K_TeamManager* teams = K_TeamManager::instance().get();
    if (!_scoreBoard || !teams) {
        if (!warnedNoCounts_) {
            warnedNoCounts_ = true;
            engine::Log::Warning("GameMode on '" + gameObject().name() + "': no " +
                                 (_scoreBoard ? "K_TeamManager" : "_scoreBoard") +
                                 " to count the teams from; every team counts 0");
        }
        return records;
    }
    const auto& rows = team == 1 ? _scoreBoard->_team1Stats : _scoreBoard->_team2Stats;
    const std::size_t members = team == 1 ? teams->_team1.size() : teams->_team2.size();
    // A scoreboard with fewer rows than the team has members counts the rows it has.
    const std::size_t count = std::min(members, rows.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (const playerScoreStatsUI* row = rows[i].get()) {
            if (K_PlayerStats* record = row->_PS.get()) {
                records.push_back(record);
            }
        }
    }
    return records;
}

int GameMode::TeamTotal(int team, int playerScore::*field) const {
    int total = 0;
    for (const K_PlayerStats* record : TeamRecords(team)) {
        if (record->pS) {
            total += (*record->pS).*field;
        }
    }
    return total;
}

void GameMode::EndOnTeamScores(int team1, int team2, int target) const {
    GameManager* hub = GameManager::instance().get();
    if (!hub) {
        return;
    }
    if (team1 >= target) {
        hub->GameOver(true);
    } else if (team2 >= target) {
        hub->GameOver(false);
    } else if (TimeIsUp()) {
        hub->GameOver(team1 > team2);
    }
}

bool GameMode::TimeIsUp() {
    const K_Timer* timer = K_Timer::instance().get();
    return timer && timer->timeUp;
}

}  // namespace skirmish
