/*
 * While enabled, listens to the player's damaged event and enters each hit in the combat ledger,
 * from the attacker's record to the one on this object.
 */
#include "player/player_damage_record.h"

#include "combat/combat_ledger.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"

namespace skirmish {

void PlayerDamageRecord::OnEnable() {
    if (!player) {
        player = gameObject().GetComponent<engine::FirstPersonPlayer>();
    }
    if (player) {
        damagedSub_ = player->damaged.Subscribe([this](float amount, engine::Transform* attacker,
                                                       bool) { OnDamaged(amount, attacker); });
    }
}

void PlayerDamageRecord::OnDisable() {
    damagedSub_.Reset();
}

void PlayerDamageRecord::OnDamaged(float amount, engine::Transform* attacker) {
    // The parents are searched too, so the attacker may be a child of the object holding the
    // record. An attacker without one counts as nobody.
    const K_PlayerStats* by =
        attacker ? attacker->gameObject().GetComponentInParent<K_PlayerStats>() : nullptr;
    const K_PlayerStats* self = gameObject().GetComponent<K_PlayerStats>();
    CombatLedger& ledger = engine().Facility<CombatLedger>();
    // A known attacker is entered even when self is null; with neither record nothing is written.
    if (by) {
        ledger.Hit(by, self, amount, false);
    } else if (self) {
        ledger.Hit(nullptr, self, amount, false);  // a fall, or a blast by nobody
    }
}

}  // namespace skirmish
