/*
 * Turns a press on a full streak button into its reward. A press passes the fullness check, then
 * the search for a manager, then the call for the reward itself; a return at any of these leaves
 * the score as it was. After them the streak is traced, reported to GameManager as an objective
 * and the score cleared. The score grows elsewhere, in ScoreStreakManager::OnNewKill, which then
 * calls UpdateUI.
 */
#include "combat/score_streak_btn.h"

#include "combat/score_streak_manager.h"
#include "match/game_manager.h"
#include "match/objective_type.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/widgets.h"

namespace skirmish {

void ScoreStreakBtn::UseScoreStreak() {
    if (!full()) {
        return;
    }
    ScoreStreakManager* manager = ScoreStreakManager::instance().get();
    if (manager == nullptr) {
        engine::Log::Warning("ScoreStreakBtn on '" + gameObject().name() +
                             "': no ScoreStreakManager in the scene; the streak is kept");
        return;
    }
    switch (myType) {
        case ScoreStreakType::chopper:
            manager->DoChopperStrike();
            break;
        case ScoreStreakType::airstrike:
            manager->DoAirStrike();
            break;
        case ScoreStreakType::turret:
            if (!manager->SpawnTurret()) {
                return;  // no room: the player keeps the points and may try elsewhere
            }
            break;
        default:  // nuclear, and anything without a reward
            return;
    }
    engine().Facility<engine::EventTrace>().Record("streak", ScoreStreakTypeName(myType));
    if (GameManager* hub = GameManager::instance().get()) {
        hub->OnObjectiveHappend(ObjectiveType::scoreStreakUsed);
    }
    // Points past maxScore are spent too: at 300 of 100, one press leaves 0, not 200.
    currentScore = 0.0f;
    UpdateUI();
}

void ScoreStreakBtn::UpdateUI() {
    if (Fillbar && maxScore > 0.0f) {
        Fillbar->SetFillAmount(currentScore / maxScore);
    }
}

}  // namespace skirmish
