/*
 * Feeds the player's kills to the streak buttons and carries out the rewards they call. Between
 * OnEnable and OnDisable the kill event reaches OnNewKill, which raises the buttons' scores. A
 * press comes back through SpawnTurret, which places the turret here, or through a strike method,
 * which passes the choice to GameManager. Kill counting and turret placing both depend on
 * ThePlayer to find the player's record.
 */
#include "combat/score_streak_manager.h"

#include "combat/score_streak_btn.h"
#include "combat/score_streak_type.h"
#include "combat/turret_system.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/physics/physics.h"

namespace skirmish {

namespace {

// The manager's class-wide instance, one per engine.
using Streaks = engine::ClassWide<ScoreStreakManager>;

}  // namespace

engine::Ref<ScoreStreakManager>& ScoreStreakManager::instance() {
    return Streaks::instance();
}

void ScoreStreakManager::Awake() {
    Streaks::Claim(*this);
}

void ScoreStreakManager::OnEnable() {
    // The listener captures this, so the subscription must not outlive the manager; killSub_ holds
    // it for OnDisable to end.
    killSub_ = GameManager::OnKillEvent().Subscribe(
        [this](K_PlayerStats* a, K_PlayerStats* b) { OnNewKill(a, b); });
}

void ScoreStreakManager::OnDisable() {
    killSub_.Reset();
}

K_PlayerStats* ScoreStreakManager::ThePlayer() {
    // The search repeats on each call until it succeeds, so a player who appears after the first
    // kills is still found.
    if (!player) {
        GameManager* hub = GameManager::instance().get();
        if (hub != nullptr && hub->_fp) {
            player = hub->_fp->gameObject().GetComponent<K_PlayerStats>();
        }
    }
    return player.get();
}

// The null test on the killer comes first because ThePlayer can return null too, and a kill
// without a killer would then count as the player's.
void ScoreStreakManager::OnNewKill(K_PlayerStats* a, K_PlayerStats* b) {
    // Only the player's own kills count: not its turret's, not its teammates'.
    if (a == nullptr || a != ThePlayer()) {
        return;
    }
    for (const engine::Ref<ScoreStreakBtn>& button : scorestreaks) {
        if (ScoreStreakBtn* streak = button.get()) {
            streak->currentScore += kPointsPerKill;
            streak->UpdateUI();
        }
    }
}

bool ScoreStreakManager::SpawnTurret() {
    K_PlayerStats* record = ThePlayer();
    if (record == nullptr) {
        engine::Log::Warning("ScoreStreakManager on '" + gameObject().name() +
                             "': no player record to place a turret for");
        return false;
    }
    const engine::Transform& body = record->transform();
    const glm::vec3 up = body.up();
    // With the body at height 1, up (0,1,0) and forward (0,0,1), the room check starts at height
    // 0.75 and the turret is placed at height 0.5, 2 m ahead.
    const glm::vec3 spawnPos = body.position() - up * 0.25f;
    const glm::vec3 direction = body.forward();
    if (!canSpawnTurret(spawnPos, direction)) {
        return false;
    }
    if (!_TurretPrefab) {
        engine::Log::Warning("ScoreStreakManager on '" + gameObject().name() +
                             "': _TurretPrefab is not set; no turret placed, the streak is kept");
        return false;
    }
    engine::GameObject* turret =
        engine::Instantiate(_TurretPrefab, spawnPos + direction * kTurretDistance - up * 0.25f,
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (turret == nullptr) {
        return false;  // Instantiate has said why
    }
    if (auto* system = turret->GetComponent<TurretSystem>()) {
        // The turret takes its team from this record; without it TurretSystem::Team falls back to
        // 1.
        system->_mystats = record;
    }
    return true;
}

bool ScoreStreakManager::canSpawnTurret(glm::vec3 SpawnPos, glm::vec3 direction) const {
    return !engine::Physics::SphereCast(SpawnPos, kRoomRadius, direction, kTurretDistance, _mask)
                .has_value();
}

bool ScoreStreakManager::DoAirStrike() {
    if (GameManager* hub = GameManager::instance().get()) {
        hub->DoScoreStreak(ScoreStreakType::airstrike);
    }
    return true;
}

bool ScoreStreakManager::DoChopperStrike() {
    if (GameManager* hub = GameManager::instance().get()) {
        hub->DoScoreStreak(ScoreStreakType::chopper);
    }
    return true;
}

}  // namespace skirmish
