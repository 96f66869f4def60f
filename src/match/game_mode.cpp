/*
 * Ties a mode to the match while its object is active: a kill or a time-up leads to
 * CheckGameCondition, which does nothing here and is left to subclasses. The helpers read the
 * sides' sums from the match record and turn two scores into a GameOver call.
 */
#include "match/game_mode.h"

#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/k_timer.h"
#include "match/match_record.h"
#include "platform/core/log.h"

namespace skirmish {

void GameMode::OnEnable() {
    killSub_ = GameManager::OnKillEvent().Subscribe(
        [this](K_PlayerStats* r1, K_PlayerStats* r2) { OnKill(r1, r2); });
    if (K_Timer* timer = K_Timer::instance().get()) {
        // Direction goes in first: startTime redraws at once, and a clock still set to count down
        // would take a start value of 0 as time-up.
        timer->forward = _data.TimeForward;
        timer->startTime(_data.StartTimer);
    } else {
        engine::Log::Warning("GameMode on '" + gameObject().name() +
                             "': the scene has no match clock (K_Timer); the match can end only "
                             "by reaching its target");
    }
    // Subscribed after the clock is loaded, so a time-up raised inside startTime does not reach
    // this mode.
    timeUpSub_ =
        K_Timer::OnTimeUp().Subscribe([this](K_PlayerStats* r2) { CheckGameCondition(r2); });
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

const MatchRecord& GameMode::Record() const {
    const MatchRecord& record = MatchRecord::Current();
    if (!record.HasSides() && !warnedNoCounts_) {
        warnedNoCounts_ = true;
        engine::Log::Warning("GameMode on '" + gameObject().name() +
                             "': the match record has no teams (no K_TeamManager has entered "
                             "its combatants); every team counts 0");
    }
    return record;
}

TeamTotals GameMode::Totals(int team) const {
    return Record().Totals(team);
}

// Can run every frame after time-up, since the hub ignores GameOver once the match has ended. With
// target 30 and time up, 12-11 wins and 12-12 loses.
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

std::string GameMode::ObjectiveLine() const {
    return "FIRST TEAM TO " + std::to_string(_data.KillsTarget) + " KILLS WINS";
}

bool GameMode::TimeIsUp() {
    const K_Timer* timer = K_Timer::instance().get();
    return timer && timer->timeUp;
}

}  // namespace skirmish
