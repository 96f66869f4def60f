/*
 * Listens to the hub's game-over event only while enabled and passes its flag to StopSpawning;
 * both respawn calls go straight on to Spawner.
 */
#include "match/team_spawner.h"

#include "match/game_manager.h"

namespace skirmish {

void Team_Spawner::OnEnable() {
    gameOverSub_ = GameManager::OnGameOver().Subscribe([this](bool state) { StopSpawning(state); });
}

void Team_Spawner::OnDisable() {
    gameOverSub_.Reset();
}

void Team_Spawner::Respawn(engine::GameObject& g, int teamId, float _waitTime) {
    Spawner::Respawn(g, teamId, _waitTime);
}

void Team_Spawner::RespawnPlayer(float _t) {
    Spawner::RespawnPlayer(_t);
}

}  // namespace skirmish
