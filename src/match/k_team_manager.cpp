/*
 * Sets up the combatants of a match in the MP modes. Awake takes the roster and starts a short
 * wait; InitTDMTeams then fills empty places with bots, gives combatants their roster identity,
 * enters the roster records in the match record and asks the spawner to place everybody. The
 * game-over event later switches the bots off. In other modes only the instance claim and the
 * clearing of the record take effect.
 */
#include "match/k_team_manager.h"

#include <string>

#include "match/app_controller.h"
#include "match/enemy_data_loader.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/match_record.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace {

// The team manager's class-wide values besides its instance, one set per engine.
struct TeamsValues {
    engine::Ref<CombatantSpawner> spawner;
};
using Teams = engine::ClassWide<K_TeamManager, TeamsValues>;

TeamsValues& State() {
    return Teams::values();
}

}  // namespace

engine::Ref<K_TeamManager>& K_TeamManager::instance() {
    return Teams::instance();
}
engine::Ref<CombatantSpawner>& K_TeamManager::spawner() {
    return State().spawner;
}

void K_TeamManager::Awake() {
    if (Teams::Claim(*this)) {
        // Whatever an earlier match of this engine left in the record is not this match's.
        MatchRecord::Current().Clear();
    }
    if (!IsMultiplayerMode(AppController::SelectedMode)) {
        return;
    }
    if (EnemyDataLoader* roster = EnemyDataLoader::instance().get()) {
        _rpStats = roster->_players;
    } else {
        engine::Log::Warning(
            "K_TeamManager: no EnemyDataLoader; combatants keep their own records");
    }
    // The spawner is looked up after this wait, so one that registers in the meantime is still
    // found. The roster list has already been taken above.
    StartRoutine(DelayedInit(0.1f));
}

void K_TeamManager::OnEnable() {
    gameOverSub_ = GameManager::OnGameOver().Subscribe([this](bool state) { HideEnemies(state); });
}

void K_TeamManager::OnDisable() {
    gameOverSub_.Reset();
}

engine::Routine K_TeamManager::DelayedInit(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    InitTDMTeams();
}

void K_TeamManager::CreateNPCs() {
    // Pointers to the lists, so that a new bot is stored in the team itself; places already
    // filled, such as the player's, are kept.
    for (auto* team : {&_team1, &_team2}) {
        for (auto& entry : *team) {
            if (entry) {
                continue;
            }
            if (_npcs.empty()) {
                engine::Log::Warning(
                    "K_TeamManager: no bot templates in _npcs; empty places stay "
                    "empty");
                // Without templates no later place can be filled either, so both loops end; an
                // empty recipe below costs just the one place.
                return;
            }
            // With 3 templates the valid indexes are 0 to 2, so this relies on Range leaving out
            // its upper bound.
            const auto& recipe = _npcs[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(_npcs.size())))];
            if (!recipe) {
                engine::Log::Warning("K_TeamManager: bot template '" + recipe.name +
                                     "' has no recipe; that place stays empty");
                continue;
            }
            engine::Transform* parent = enemiesContainer ? &enemiesContainer->transform() : nullptr;
            entry =
                engine().Instantiate(recipe, transform().position(), glm::quat(1, 0, 0, 0), parent);
        }
    }
}

void K_TeamManager::InitTDMTeams() {
    CreateNPCs();
    CombatantSpawner* liveSpawner = spawner().get();
    if (!liveSpawner) {
        engine::Log::Warning("K_TeamManager: no match spawner; combatants stay where they are");
    }
    MatchRecord& record = MatchRecord::Current();
    // Sized by places, not by living combatants, and before any Enter call, so slot numbers match
    // list positions even where a place stayed empty.
    record.SetSide(1, _team1.size());
    record.SetSide(2, _team2.size());

    // Roster records run on across both teams: team 2's first entry takes the record after team
    // 1's last. An entry without a record component still uses up its index.
    auto place = [&](engine::GameObject* entry, std::size_t k, bool team1, std::size_t slot) {
        K_PlayerStats* stats = entry ? entry->GetComponent<K_PlayerStats>() : nullptr;
        if (!stats) {
            return;
        }
        // With 5 places per team, slot 0 of team 2 has k = 5. An index past the roster's end gives
        // an empty reference.
        const engine::Ref<K_PlayerStats> roster =
            k < _rpStats.size() ? _rpStats[k] : engine::Ref<K_PlayerStats>();
        if (roster) {
            stats->CopyStats(*roster);
            // The roster's record is entered, not the combatant's own; CopyStats made both share
            // one score, so what the combatant scores counts in the match record.
            record.Enter(team1 ? 1 : 2, slot, roster);
        } else {
            engine::Log::Warning("K_TeamManager: no roster record " + std::to_string(k) + " for '" +
                                 entry->name() + "'; it keeps its own record");
        }
        if (!liveSpawner) {
            return;
        }
        if (team1 && entry->CompareTag("Player")) {
            liveSpawner->RespawnPlayer(0.0f);
        } else {
            // Uses the team number just copied from the roster, so this must stay after CopyStats.
            liveSpawner->Respawn(*entry, stats->_teamID, 0.01f);
        }
    };
    for (std::size_t i = 0; i < _team1.size(); ++i) {
        place(_team1[i].get(), i, true, i);
    }
    for (std::size_t j = 0; j < _team2.size(); ++j) {
        place(_team2[j].get(), _team1.size() + j, false, j);
    }
    // Raised once both sides are entered, so the record is not announced half filled.
    record.Announce();
}

// The result is ignored: bots disappear after a win and a loss alike.
void K_TeamManager::HideEnemies(bool state) {
    if (!IsMultiplayerMode(AppController::SelectedMode)) {
        return;
    }
    for (std::size_t i = 1; i < _team1.size(); ++i) {
        if (_team1[i]) {
            _team1[i]->SetActive(false);
        }
    }
    for (auto& entry : _team2) {
        if (entry) {
            entry->SetActive(false);
        }
    }
}

}  // namespace skirmish
