#include "combat/combat_ledger.h"

#include "match/k_player_stats.h"
#include "platform/core/engine.h"

namespace skirmish {

CombatTally* CombatLedger::Entry(const K_PlayerStats* combatant) {
    if (!combatant || !combatant->pS) {
        return nullptr;
    }
    for (auto& [record, tally] : entries_) {
        if (record == combatant->pS) {
            return &tally;
        }
    }
    entries_.emplace_back(combatant->pS, CombatTally{});
    return &entries_.back().second;
}

CombatTally CombatLedger::Of(const K_PlayerStats& combatant) const {
    for (const auto& [record, tally] : entries_) {
        if (record == combatant.pS) {
            return tally;
        }
    }
    return {};
}

void CombatLedger::Shot(const K_PlayerStats* shooter) {
    if (CombatTally* t = Entry(shooter)) {
        ++t->shots;
    }
}

void CombatLedger::Hit(const K_PlayerStats* attacker, const K_PlayerStats* victim, double damage,
                       bool headshot) {
    if (CombatTally* t = Entry(attacker)) {
        ++t->hits;
        t->headshots += headshot ? 1 : 0;
        t->damageDealt += damage;
    }
    if (CombatTally* t = Entry(victim)) {
        t->damageTaken += damage;
    }
}

void CombatLedger::GrenadeThrown(const K_PlayerStats* thrower) {
    if (CombatTally* t = Entry(thrower)) {
        ++t->grenadesThrown;
    }
}

void CombatLedger::Spawned(const K_PlayerStats* combatant) {
    if (CombatTally* t = Entry(combatant)) {
        t->lastSpawnTime = engine_.time().time;
    }
}

void CombatLedger::Died(const K_PlayerStats* combatant) {
    if (CombatTally* t = Entry(combatant)) {
        if (engine_.time().time - t->lastSpawnTime <= kSoonAfterRespawnSeconds) {
            ++t->deathsSoonAfterRespawn;
        }
    }
}

}  // namespace skirmish
