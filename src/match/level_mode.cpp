/*
 * Sets up a campaign level from the selected map and level, then decides when it is won or lost.
 * Start works in a fixed order: LoadMission fills currentLevel, which the spawner and the
 * objective counters read, and FillPlayerRecord sets _player, which PlacePlayer and the end check
 * need. During play, OnKill hands the victim to CheckGameCondition, which compares the player's
 * live kill count with the primary target and ends the match through the hub. The stars are read
 * back from the same counters that ShowObjectives prepared.
 */
#include "match/level_mode.h"

#include <string>

#include "data/asset_registry.h"
#include "data/data_error.h"
#include "match/app_controller.h"
#include "match/enemy_stream_spawner.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/objective_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"
#include "progress/pref_keys.h"

namespace skirmish {

// The player record is filled even when the mission fails to load, because CheckGameCondition
// returns early without _player and the match could then not be lost either. With hasMission_
// false, the spawner, the start position and the counters are left as they are.
void LevelMode::Start() {
    hasMission_ = LoadMission();
    FillPlayerRecord();
    if (!hasMission_) {
        return;
    }
    SetUpSpawner();
    PlacePlayer();
    ShowObjectives();
}

bool LevelMode::LoadMission() {
    const int map = AppController::SelectedEnvironment;
    const int level = AppController::SelectedLevelId;
    // Missions assigned beforehand take precedence; the registry is asked only when there are
    // none.
    if (!_missions) {
        try {
            _missions = data::AssetRegistry::Current().GetMissions(map);
        } catch (const data::DataError& e) {
            engine::Log::Warning("LevelMode on '" + gameObject().name() + "': " + e.what() +
                                 "; the level cannot be won");
            return false;
        }
    }
    // Levels count from zero: with 3 levels, 0 to 2 pass and 3 is refused.
    if (level < 0 || level >= static_cast<int>(_missions->_levels.size())) {
        engine::Log::Warning("LevelMode on '" + gameObject().name() + "': " + _missions->file +
                             " has " + std::to_string(_missions->_levels.size()) +
                             " levels, not level " + std::to_string(level) +
                             "; the level cannot be won");
        return false;
    }
    // This is a copy, so InitObjective below changes this match's objectives and not the shared,
    // const mission asset.
    currentLevel = _missions->_levels[static_cast<std::size_t>(level)];
    currentLevel.PrimaryObjective.InitObjective();
    for (ObjectiveInfo& secondary : currentLevel.SecondaryObjectives) {
        secondary.InitObjective();
    }
    return true;
}

void LevelMode::FillPlayerRecord() {
    GameManager* hub = GameManager::instance().get();
    if (!hub || !hub->_fp) {
        engine::Log::Warning("LevelMode on '" + gameObject().name() +
                             "': the hub has no first-person player; the level cannot be won");
        return;
    }
    K_PlayerStats* record = hub->_fp->gameObject().GetComponent<K_PlayerStats>();
    // A record already on the player's object is reused, so its score stays the one that
    // CheckGameCondition reads.
    if (!record) {
        record = hub->_fp->gameObject().AddComponent<K_PlayerStats>();
    }
    record->_name = prefs::playerName.Get();
    record->_teamID = 1;
    if (!hub->_teamColor.empty()) {
        record->teamcolor = hub->_teamColor[0];
    }
    record->_avatarId = prefs::playerAvatar.Get();
    record->_borderId = prefs::playerBorder.Get();
    record->_flagID = prefs::playerFlag.Get();
    record->MyRank = prefs::playerRank.Get();
    // Set only once the record is complete; every early return above leaves _player as it was.
    _player = record;
}

std::vector<engine::ObjectTemplate> LevelMode::EnemiesOf(
    const MissionInfo& mission, const std::vector<engine::ObjectTemplate>& npcs) {
    if (mission._randomfromAll) {
        return npcs;
    }
    // With 4 templates and _enemies of 2, 0, 2, 7, the list becomes templates 2, 0, 2: the repeat
    // stays and 7 is dropped.
    std::vector<engine::ObjectTemplate> list;
    for (int k : mission._enemies) {
        if (k >= 0 && k < static_cast<int>(npcs.size())) {
            list.push_back(npcs[static_cast<std::size_t>(k)]);
        }
    }
    return list;
}

void LevelMode::SetUpSpawner() {
    // Set before the spawner is looked up, so the kill target is known even when no spawner is
    // found.
    _data.KillsTarget = PrimaryTarget();
    EnemyStreamSpawner* spawner = _spawner ? _spawner->GetComponent<EnemyStreamSpawner>() : nullptr;
    if (!spawner) {
        engine::Log::Warning("LevelMode on '" + gameObject().name() +
                             "': _spawner carries no EnemySpawner; no enemy will come");
        return;
    }
    spawner->NPCs = EnemiesOf(currentLevel, _npcs);
    // A shorter list shows that indexes were dropped: 3 named enemies with one bad index give 2,
    // which is less than 3. When drawing from all templates, one is enough, so only an empty _npcs
    // warns.
    if (spawner->NPCs.size() < (currentLevel._randomfromAll ? 1 : currentLevel._enemies.size())) {
        engine::Log::Warning("LevelMode on '" + gameObject().name() +
                             "': the level names enemy "
                             "types beyond the " +
                             std::to_string(_npcs.size()) +
                             " templates of _npcs; those are left out");
    }
    // The spawner's total is the same number that CheckGameCondition uses as the kill target.
    spawner->totalEnemies = PrimaryTarget();
    spawner->maxEnemies = currentLevel.maxEnemies;
}

void LevelMode::PlacePlayer() {
    if (_playerSpawns.empty() || !_player) {
        return;
    }
    // The pick indexes the list directly, so this relies on Range leaving out its upper bound.
    const int pick = engine::Random::Range(0, static_cast<int>(_playerSpawns.size()));
    const engine::GameObject* point = _playerSpawns[static_cast<std::size_t>(pick)].get();
    if (!point) {
        engine::Log::Warning("LevelMode on '" + gameObject().name() + "': player start " +
                             std::to_string(pick) + " is not assigned; the player stays put");
        return;
    }
    _player->gameObject().transform().SetPositionAndRotation(point->transform().position(),
                                                             point->transform().rotation());
}

void LevelMode::ShowObjectives() {
    for (std::size_t i = 0; i < _objectiveUI.size(); ++i) {
        ObjectiveUI* counter = _objectiveUI[i].get();
        if (!counter) {
            continue;
        }
        // Counters are matched by position, so an empty entry still takes up its objective. With 2
        // secondary objectives, counters 1 and 2 show entries 0 and 1, and a counter 3 is not
        // initialised.
        if (i == 0) {
            counter->InitObjectiveUI(currentLevel.PrimaryObjective);
        } else if (i - 1 < currentLevel.SecondaryObjectives.size()) {
            counter->InitObjectiveUI(currentLevel.SecondaryObjectives[i - 1]);
        }
    }
}

// The killer is not needed, since the player's kills are read from the score record.
void LevelMode::OnKill(K_PlayerStats* /*r1*/, K_PlayerStats* r2) {
    CheckGameCondition(r2);
}

void LevelMode::CheckGameCondition(K_PlayerStats* _killed) {
    GameManager* hub = GameManager::instance().get();
    if (!hub || !_player) {
        return;
    }
    const int kills = _player->pS ? _player->pS->kills : 0;
    // The win is tested before the loss, so a player who dies with the target already reached, say
    // 20 of 20, still wins. A reached target also never falls through to the time check below.
    if (hasMission_ && kills >= PrimaryTarget()) {
        // After the win the check goes on (every frame once time is up): the half-health
        // objective is raised, and the win told, only by the check that ends the match.
        if (!GameManager::gameStart()) {
            return;
        }
        // Raised before the end, so its counter has counted when the stars are read.
        if (hub->_fp && hub->_fp->hitPoints() > kHalfHealth) {
            hub->OnObjectiveHappend(ObjectiveType::moreThan50hp);
        }
        hub->GameOver(true);
        engine::Log::Info("level COmpleted");
    } else if ((_killed && _killed == _player.get()) || TimeIsUp()) {
        hub->GameOver(false);
    }
}

std::string LevelMode::ObjectiveLine() const {
    if (!hasMission_) {
        return {};
    }
    return "KILL " + std::to_string(PrimaryTarget()) + " ENEMIES";
}

// The primary counter is included: the primary and one secondary objective met give 2.
int LevelMode::getStars() const {
    int met = 0;
    for (const engine::Ref<ObjectiveUI>& counter : _objectiveUI) {
        if (counter && counter->Met()) {
            ++met;
        }
    }
    return met;
}

}  // namespace skirmish
