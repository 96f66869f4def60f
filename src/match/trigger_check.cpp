/*
 * Counts a combatant's time in a capture zone and pays it out as capture points. The trigger
 * callbacks set inZone, Update adds frame time while it is set, and ResetZone always changes flag
 * and timer together.
 */
#include "match/trigger_check.h"

#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace skirmish {

void triggerCheck::Awake() {
    if (!rp) {
        rp = gameObject().GetComponentInParent<K_PlayerStats>();
    }
}

void triggerCheck::OnEnable() {
    ResetZone(false);
}

void triggerCheck::OnDisable() {
    ResetZone(false);
}

void triggerCheck::Update() {
    // Only the clock waits for the match: inZone is still tracked, so a combatant already inside
    // starts earning once the match starts.
    if (!GameManager::gameStart()) {
        return;
    }
    if (inZone) {
        timeinZone += engine::Time::deltaTime();
    }
    if (timeinZone >= 1.0f) {
        // The timer restarts even when there is no record to credit.
        timeinZone = 0.0f;
        if (K_PlayerStats* record = rp.get(); record && record->pS) {
            record->pS->capturePoints += 1;
        }
    }
}

void triggerCheck::OnTriggerEnter(engine::Collider& other) {
    ZoneEntered(other.gameObject());
}

void triggerCheck::OnTriggerExit(engine::Collider& other) {
    ZoneLeft(other.gameObject());
}

void triggerCheck::ZoneEntered(const engine::GameObject& other) {
    if (other.CompareTag(kZoneTag)) {
        ResetZone(true);
    }
}

void triggerCheck::ZoneLeft(const engine::GameObject& other) {
    if (other.CompareTag(kZoneTag)) {
        ResetZone(false);
    }
}

void triggerCheck::ResetZone(bool inside) {
    timeinZone = 0.0f;
    inZone = inside;
}

}  // namespace skirmish
