/*
 * Builds the end line in two steps: CurrentEndFacts gathers the mode, the clock, the target and
 * the scores into a plain EndFacts, and EndReasonText turns that into words without touching any
 * live object. The facts have to be taken while the hub and its running mode still exist, because
 * a missing one leaves zeros in the scores or the target. The reason and the score each switch on
 * the mode, so a new mode falls into the team wording unless it gets its own case.
 */
#include "hud/end_reason.h"

#include <algorithm>

#include "match/app_controller.h"
#include "match/domination_mode.h"
#include "match/game_manager.h"
#include "match/game_mode.h"
#include "match/k_player_stats.h"
#include "match/k_timer.h"
#include "match/level_mode.h"
#include "match/match_record.h"
#include "platform/kit/first_person_player.h"

namespace skirmish {

namespace {

// The solo modes test the win first, so a target met as the clock runs out still reads as a
// success. The versus modes test the clock first, so there a time-out is named even when a side
// also reached the target.
std::string Why(const EndFacts& f, const std::string& unit) {
    const std::string target = std::to_string(f.target) + " " + unit;
    switch (f.mode) {
        case GameModeType::Levels:
            if (f.won) {
                return "MISSION TARGET MET";
            }
            return f.timeUp ? "TIME RAN OUT" : "YOU WERE KILLED";
        case GameModeType::ZombieMode:
            if (f.won) {
                return std::to_string(f.target) + " ZOMBIES KILLED";
            }
            return f.timeUp ? "TIME RAN OUT" : "OUT OF LIVES";
        case GameModeType::FreeForAll:
            if (f.timeUp) {
                return f.won ? "TIME RAN OUT WITH YOU IN THE LEAD" : "TIME RAN OUT";
            }
            return f.won ? "YOU REACHED " + target : "THE LEADER REACHED " + target;
        // Domination shares this wording with the team kill modes; the unit passed in is what
        // tells them apart.
        default:
            if (f.timeUp) {
                return f.won ? "TIME RAN OUT WITH YOUR TEAM AHEAD" : "TIME RAN OUT";
            }
            return f.won ? "YOUR TEAM REACHED " + target : "THE ENEMY REACHED " + target;
    }
}

std::string Score(const EndFacts& f) {
    switch (f.mode) {
        case GameModeType::Levels:
        case GameModeType::ZombieMode:
            return "KILLS " + std::to_string(f.ours) + "/" + std::to_string(f.target);
        case GameModeType::FreeForAll:
            return "YOU " + std::to_string(f.ours) + ", LEADER " + std::to_string(f.theirs);
        default:
            return std::to_string(f.ours) + " - " + std::to_string(f.theirs);
    }
}

}  // namespace

// A free-for-all won at 20 kills with the runner-up on 17 and the player's own record among the
// sides reads "YOU REACHED 20 KILLS  (YOU 20, LEADER 20)".
std::string EndReasonText(const EndFacts& facts) {
    const std::string unit = facts.mode == GameModeType::Domination ? "POINTS" : "KILLS";
    return Why(facts, unit) + "  (" + Score(facts) + ")";
}

EndFacts CurrentEndFacts(bool won) {
    EndFacts f;
    f.mode = AppController::SelectedMode;
    f.won = won;
    const K_Timer* timer = K_Timer::instance().get();
    f.timeUp = timer && timer->timeUp;
    GameManager* hub = GameManager::instance().get();
    const GameMode* mode = hub ? hub->currentMode.get() : nullptr;
    f.playerDead = hub && hub->_fp && hub->_fp->isDead();
    // A starting value from the mode's data; the campaign and zombie cases below replace it with
    // their own target.
    f.target = mode ? mode->_data.KillsTarget : 0;
    const MatchRecord& record = MatchRecord::Current();
    // The player's own record rides on the kit; the solo modes enter no sides in the record.
    const K_PlayerStats* player =
        hub && hub->_fp ? hub->_fp->gameObject().GetComponent<K_PlayerStats>() : nullptr;
    const int playerKills = player && player->pS ? player->pS->kills : 0;
    switch (f.mode) {
        case GameModeType::Levels:
            f.ours = playerKills;
            // The cast yields null when the running mode is absent or of another type, and the
            // target from above then stands.
            if (const auto* level = dynamic_cast<const LevelMode*>(mode)) {
                f.target = level->currentLevel.PrimaryObjective.targetValue;
            }
            break;
        case GameModeType::ZombieMode:
            f.ours = playerKills;
            f.target = AppController::_ZombieTarget;
            break;
        case GameModeType::FreeForAll:
            f.ours = playerKills;
            // The leader is the highest kill count over both sides, starting from 0. Entries
            // without a record or without a score are passed over.
            for (int side : {1, 2}) {
                for (const auto& entry : record.Side(side)) {
                    if (const K_PlayerStats* r = entry.get(); r && r->pS) {
                        f.theirs = std::max(f.theirs, r->pS->kills);
                    }
                }
            }
            break;
        case GameModeType::Domination:
            if (const auto* domination = dynamic_cast<const DominationMode*>(mode)) {
                f.ours = domination->_t1points;
                f.theirs = domination->_t2points;
            }
            break;
        default:
            f.ours = record.Totals(1).kills;
            f.theirs = record.Totals(2).kills;
            break;
    }
    return f;
}

}  // namespace skirmish
