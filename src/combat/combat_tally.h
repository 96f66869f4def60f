#pragma once

namespace skirmish {

// How one combatant's match went, beyond the scoreboard: what the combat ledger counts and the
// match report prints.
struct CombatTally {
    int shots = 0;
    int hits = 0;
    int headshots = 0;
    double damageDealt = 0.0;
    double damageTaken = 0.0;
    int grenadesThrown = 0;
    int deathsSoonAfterRespawn = 0;  // died within a few seconds of coming back
    // Seconds of the match spent alive, and of those standing idle (a bot in its idle state)
    // and stuck (10 s or more in one place, one state and not firing).
    double aliveSeconds = 0.0;
    double idleSeconds = 0.0;
    double stuckSeconds = 0.0;
    // Idle seconds spent in spells of 10 s or more while an enemy was alive somewhere: a bot
    // that should be hunting and is not.
    double longIdleSeconds = 0.0;

    // Hits per shot; 0 without shots.
    double accuracy() const { return shots > 0 ? static_cast<double>(hits) / shots : 0.0; }
};

}  // namespace skirmish
