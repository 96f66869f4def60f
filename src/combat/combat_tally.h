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

    // Hits per shot; 0 without shots.
    double accuracy() const { return shots > 0 ? static_cast<double>(hits) / shots : 0.0; }
};

}  // namespace skirmish
