/*
 * Keeps running combat totals per combatant in a plain list that is searched from the front. The
 * recording methods go through Find, which adds a missing entry, while Of only reads and never
 * adds one. Died compares the clock with the time stored by Spawned, so a spawn has to be recorded
 * before a death can count as soon after it.
 */
#include "combat/combat_ledger.h"

#include "match/k_player_stats.h"
#include "platform/core/engine.h"

namespace skirmish {

CombatLedger::Entry* CombatLedger::Find(const K_PlayerStats* combatant) {
    if (!combatant || !combatant->pS) {
        return nullptr;
    }
    for (Entry& entry : entries_) {
        if (entry.record == combatant->pS) {
            return &entry;
        }
    }
    // Adding an entry can move the whole vector, so a pointer returned earlier must not be used
    // after a call that may add one.
    entries_.push_back(Entry{combatant->pS, {}});
    return &entries_.back();
}

CombatTally CombatLedger::Of(const K_PlayerStats& combatant) const {
    for (const Entry& entry : entries_) {
        if (entry.record == combatant.pS) {
            return entry.tally;
        }
    }
    return {};
}

void CombatLedger::Shot(const K_PlayerStats* shooter) {
    if (Entry* e = Find(shooter)) {
        ++e->tally.shots;
    }
}

void CombatLedger::Hit(const K_PlayerStats* attacker, const K_PlayerStats* victim, double damage,
                       bool headshot) {
    if (Entry* e = Find(attacker)) {
        ++e->tally.hits;
        e->tally.headshots += headshot ? 1 : 0;
        e->tally.damageDealt += damage;
    }
    // The attacker's entry is finished with before this lookup, which may move the list. A missing
    // attacker does not stop the victim's damage from being counted.
    if (Entry* e = Find(victim)) {
        e->tally.damageTaken += damage;
    }
}

void CombatLedger::GrenadeThrown(const K_PlayerStats* thrower) {
    if (Entry* e = Find(thrower)) {
        ++e->tally.grenadesThrown;
    }
}

void CombatLedger::Spawned(const K_PlayerStats* combatant) {
    if (Entry* e = Find(combatant)) {
        e->lastSpawnTime = engine_.time().time;
    }
}

void CombatLedger::Died(const K_PlayerStats* combatant) {
    if (Entry* e = Find(combatant)) {
        // With no spawn recorded the stored time is minus infinity, so the difference is infinite
        // and the death is not counted. After a spawn at 20 s, deaths up to and including 25 s
        // count.
        if (engine_.time().time - e->lastSpawnTime <= kSoonAfterRespawnSeconds) {
            ++e->tally.deathsSoonAfterRespawn;
        }
    }
}

void CombatLedger::Lived(const K_PlayerStats* combatant, double seconds, bool idle) {
    if (Entry* e = Find(combatant)) {
        e->tally.aliveSeconds += seconds;
        if (idle) {
            e->tally.idleSeconds += seconds;
        }
    }
}

void CombatLedger::Stuck(const K_PlayerStats* combatant, double seconds) {
    if (Entry* e = Find(combatant)) {
        e->tally.stuckSeconds += seconds;
    }
}

void CombatLedger::LongIdle(const K_PlayerStats* combatant, double seconds) {
    if (Entry* e = Find(combatant)) {
        e->tally.longIdleSeconds += seconds;
    }
}

}  // namespace skirmish
