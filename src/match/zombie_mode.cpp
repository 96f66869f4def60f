/*
 * Runs a zombie level from its kill target to its verdict. Start gives the spawner its total and
 * its limit of living zombies, both from AppController::_ZombieTarget. After that
 * CheckGameCondition reads the player's kills, decides between win, loss and respawn, and redraws
 * the counters.
 */
#include "match/zombie_mode.h"

#include <algorithm>
#include <cstdint>

#include "match/app_controller.h"
#include "match/enemy_stream_spawner.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/float_text.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"

namespace skirmish {

// Level 0 needs 5 kills and level 31 needs 98; level 32 would need 101 and is held at 100.
int ZombieKillTarget(int level) {
    // Wide arithmetic: a level index near the integer limit must clamp, not wrap.
    return static_cast<int>(std::clamp<std::int64_t>(3ll * level + 5, 0, 100));
}

std::string ZombieObjectiveText(int target) {
    return "Kill " + std::to_string(target) + " Zombies Within Given Time";
}

int ZombieMaxAlive(int target) {
    // The half is an integer division: a target of 5 gives 2, raised to 5; 21 gives 10; 100 gives
    // 50, cut to 15.
    return std::clamp(target / 2, 5, 15);
}

void ZombieMode::Start() {
    Redraw();
    const int target = AppController::_ZombieTarget;
    auto* spawner = _spawner ? _spawner->GetComponent<EnemyStreamSpawner>() : nullptr;
    if (!spawner) {
        engine::Log::Warning("ZombieMode on '" + gameObject().name() +
                             "': _spawner carries no ZombieSpawner; no zombie will come");
        return;
    }
    spawner->totalEnemies = target;
    spawner->maxEnemies = ZombieMaxAlive(target);
}

K_PlayerStats* ZombieMode::FindPlayer() {
    // Looked up again on each call until the hub has a player, then kept.
    if (!_player) {
        const GameManager* hub = GameManager::instance().get();
        if (hub && hub->_fp) {
            _player = hub->_fp->gameObject().GetComponent<K_PlayerStats>();
        }
    }
    return _player.get();
}

std::string ZombieMode::ObjectiveLine() const {
    return ZombieObjectiveText(AppController::_ZombieTarget);
}

void ZombieMode::CheckGameCondition(K_PlayerStats* _killed) {
    K_PlayerStats* player = FindPlayer();
    _playerKills = player && player->pS ? player->pS->kills : 0;
    Redraw();
    GameManager* hub = GameManager::instance().get();
    if (!player || !hub) {
        return;
    }
    // The order decides ties: time-up beats a reached target, and a reached target beats the
    // player's own death.
    if (TimeIsUp()) {
        if (GameManager::gameStart()) {
            engine::Log::Info("TimeUp");
        }
        hub->GameOver(false);
    } else if (_playerKills >= AppController::_ZombieTarget) {
        hub->GameOver(true);
    } else if (_killed == player) {
        // Tested before a life is taken: starting with 2, the first two deaths respawn the player
        // and the third loses.
        if (ChancesToSpawn <= 0.0f) {
            hub->GameOver(false);
        } else {
            ChancesToSpawn -= 1.0f;
            Spawner* spawner = _spawner ? _spawner->GetComponent<Spawner>() : nullptr;
            if (spawner) {
                spawner->RespawnPlayer(kRespawnSeconds);
            } else {
                engine::Log::Warning("ZombieMode on '" + gameObject().name() +
                                     "': no spawner to bring the player back");
            }
        }
    }
    // Drawn again because a life may have been spent since the first redraw.
    Redraw();
}

void ZombieMode::Redraw() {
    if (_playerKillsText) {
        _playerKillsText->text = std::to_string(_playerKills);
    }
    if (_remainingLivesText) {
        _remainingLivesText->text = engine::FloatToText(ChancesToSpawn);
    }
    if (_killTargetText) {
        _killTargetText->text = "/" + std::to_string(AppController::_ZombieTarget);
    }
}

}  // namespace skirmish
