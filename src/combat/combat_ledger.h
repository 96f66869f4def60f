#pragma once

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace skirmish {

namespace engine {
class Engine;
}

class K_PlayerStats;
struct playerScore;

// How one combatant's match went, beyond the scoreboard.
struct CombatTally {
    int shots = 0;
    int hits = 0;
    int headshots = 0;
    double damageDealt = 0.0;
    double damageTaken = 0.0;
    int grenadesThrown = 0;
    int deathsSoonAfterRespawn = 0;
    double lastSpawnTime = -std::numeric_limits<double>::infinity();
};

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

    // The tally of a combatant; all zero when nothing was recorded for it.
    CombatTally Of(const K_PlayerStats& combatant) const;

private:
    CombatTally* Entry(const K_PlayerStats* combatant);

    engine::Engine& engine_;
    // Looked up by identity, kept in first-seen order; holding the records keeps their
    // identity from being reused by a later combatant.
    std::vector<std::pair<std::shared_ptr<playerScore>, CombatTally>> entries_;
};

}  // namespace skirmish
