/*
 * Keeps both teams' capture points and ends the match on them. While the match runs, each physics
 * step reads the totals afresh, shows them and compares them with the target.
 */
#include "match/domination_mode.h"

#include <string>

#include "match/game_manager.h"
#include "match/match_record.h"
#include "match/player_score.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"

namespace skirmish {

namespace {

// The domination rules' class-wide instance, one per engine.
using Domination = engine::ClassWide<DominationMode>;

}  // namespace

engine::Ref<DominationMode>& DominationMode::instance() {
    return Domination::instance();
}

void DominationMode::Awake() {
    Domination::Claim(*this);
}

void DominationMode::FixedUpdate() {
    // Points grow without anyone dying, so the score is polled here, with no victim to pass.
    if (GameManager::gameStart()) {
        CheckGameCondition(nullptr);
    }
}

std::string DominationMode::ObjectiveLine() const {
    // In this mode KillsTarget counts capture points, not kills.
    return "HOLD THE ZONE: FIRST TEAM TO " + std::to_string(_data.KillsTarget) + " POINTS WINS";
}

void DominationMode::CheckGameCondition(K_PlayerStats* /*_killed*/) {
    _t1points = Totals(1).capturePoints;
    _t2points = Totals(2).capturePoints;
    // Drawn before the end check, so the widgets already show the deciding points.
    Redraw();
    EndOnTeamScores(_t1points, _t2points, _data.KillsTarget);
}

void DominationMode::Redraw() {
    if (_team1PointsText) {
        _team1PointsText->text = std::to_string(_t1points);
    }
    if (_team2PointsText) {
        _team2PointsText->text = std::to_string(_t2points);
    }
    // A float, because 30 of 200 points must fill 0.15 of the bar; whole-number division would
    // give 0 until the target.
    const float target = static_cast<float>(_data.KillsTarget);
    if (_team1PointsFillBar) {
        _team1PointsFillBar->SetFillAmount(static_cast<float>(_t1points) / target);
    }
    if (_team2PointsFillBar) {
        _team2PointsFillBar->SetFillAmount(static_cast<float>(_t2points) / target);
    }
}

}  // namespace skirmish
