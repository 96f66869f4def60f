/*
 * Gathers the selected match, the player's score record and the current mode's stars into one
 * value that the payout can use without touching the scene. The numbers are copied at the moment
 * of the call, so later kills do not change an outcome already taken.
 */
#include "match/match_outcome.h"

#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/game_mode.h"
#include "match/k_player_stats.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"

namespace skirmish {

std::optional<MatchOutcome> CurrentMatchOutcome(bool won, int headshots) {
    GameManager* hub = GameManager::instance().get();
    const K_PlayerStats* player =
        hub && hub->_fp ? hub->_fp->gameObject().GetComponent<K_PlayerStats>() : nullptr;
    // Both the component and its score record must exist, because the counts below are read
    // through pS.
    if (!player || !player->pS) {
        engine::Log::Warning(
            "match outcome: the hub has no first-person player with a K_PlayerStats; "
            "the match pays nothing");
        return std::nullopt;
    }
    MatchOutcome outcome;
    outcome.mode = AppController::SelectedMode;
    outcome.map = AppController::SelectedEnvironment;
    outcome.level = AppController::SelectedLevelId;
    outcome.won = won;
    outcome.kills = player->pS->kills;
    outcome.deaths = player->pS->deaths;
    outcome.capturePoints = player->pS->capturePoints;
    outcome.headshots = headshots;
    const GameMode* rules = hub->currentMode.get();
    // Stars are asked for only in the campaign; a missing mode object gives 0 instead of a
    // failure.
    outcome.stars = outcome.mode == GameModeType::Levels && rules ? rules->getStars() : 0;
    return outcome;
}

}  // namespace skirmish
