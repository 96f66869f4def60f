#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "combat/combat_tally.h"

namespace skirmish {

namespace engine {
class Engine;
}

class K_PlayerStats;
struct playerScore;

// The per-engine record of shots, hits, damage, grenades, spawns and deaths of every combatant,
// for the post-match breakdown. A combatant is known by its score record, which its roster
// entry, its body and its scoreboard row share, so every copy of a combatant counts as one.
//
// Facility: `engine.Facility<CombatLedger>()`. Records without a combatant (a hit by nobody) are
// ignored.
class CombatLedger {
public:
    // A death this soon after coming back counts as a death on respawn.
    static constexpr double kSoonAfterRespawnSeconds = 5.0;

    explicit CombatLedger(engine::Engine& engine) : engine_(engine) {}

    void Shot(const K_PlayerStats* shooter);
    // An accepted hit of `damage` hit points on `victim`.
    void Hit(const K_PlayerStats* attacker, const K_PlayerStats* victim, double damage,
             bool headshot);
    void GrenadeThrown(const K_PlayerStats* thrower);
    // Placed (at the start or after a death), at the current game time.
    void Spawned(const K_PlayerStats* combatant);
    void Died(const K_PlayerStats* combatant);
    // Time accounts, kept by whoever watches the match (the headless match does): `seconds`
    // alive, of which idle when `idle`; seconds found stuck; seconds idle in a long spell.
    void Lived(const K_PlayerStats* combatant, double seconds, bool idle);
    void Stuck(const K_PlayerStats* combatant, double seconds);
    void LongIdle(const K_PlayerStats* combatant, double seconds);

    // The tally of a combatant; all zero when nothing was recorded for it.
    CombatTally Of(const K_PlayerStats& combatant) const;

private:
    struct Entry {
        // Who it is: looked up by identity; holding the record keeps its identity from being
        // reused by a later combatant.
        std::shared_ptr<playerScore> record;
        CombatTally tally;
        double lastSpawnTime = -std::numeric_limits<double>::infinity();
    };
    Entry* Find(const K_PlayerStats* combatant);

    engine::Engine& engine_;
    std::vector<Entry> entries_;  // in first-seen order
};

}  // namespace skirmish
