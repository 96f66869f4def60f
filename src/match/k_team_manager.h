#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_policy.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"

namespace skirmish {

class K_PlayerStats;

// What the team manager (and a dead bot) asks of the match spawner. The spawner component
// derives from it and registers itself when it is created, under the same rule as the other
// one-per-scene components (only while no live spawner is registered):
//
//     void Spawner::Awake() {
//         if (!K_TeamManager::spawner()) {
//             K_TeamManager::spawner() = this;
//         }
//     }
//
// Callers then go through `if (CombatantSpawner* s = K_TeamManager::spawner().get()) ...`; the
// registration reads empty once the spawner is destroyed, so a later scene's spawner replaces
// an earlier one's.
class CombatantSpawner : public engine::Component {
public:
    virtual void Respawn(engine::GameObject& combatant, int teamId, float wait) = 0;
    virtual void RespawnPlayer(float wait) = 0;
};

// Turns the lobby's ten roster records into the match's combatants: creates the missing bots,
// hands every combatant its roster record, enters those records in the match record (side 1
// from _team1, side 2 from _team2, a slot per entry) and has everybody spawned. Entry 0 of
// _team1 is the player.
class K_TeamManager : public engine::Component {
public:
    // Both belong to the current engine, like the hub's class-wide values (see GameManager).
    // The team manager of the running match; set by the first one created while none is live.
    static constexpr engine::InstancePolicy instancePolicy = engine::InstancePolicy::FirstLiveWins;
    static engine::Ref<K_TeamManager>& instance();
    // The match spawner, registered by the spawner itself (see CombatantSpawner). Empty while
    // the scene has no spawner: combatants then stay where they were created.
    static engine::Ref<CombatantSpawner>& spawner();

    std::vector<engine::Ref<engine::GameObject>> _team1;
    std::vector<engine::Ref<engine::GameObject>> _team2;
    std::vector<engine::ObjectTemplate> _npcs;  // bot templates; a random one per empty entry
    engine::Ref<engine::GameObject> enemiesContainer;  // parent of the created bots
    engine::Ref<K_PlayerStats> _playerStats;           // kept for the scene layout; not read
    std::vector<engine::Ref<K_PlayerStats>> _rpStats;  // the ten roster records, in slot order

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitTDMTeams();
    void CreateNPCs();
    // Game-over listener: in MP modes hides every bot, keeping the player (entry 0 of _team1).
    void HideEnemies(bool state);

private:
    engine::Routine DelayedInit(float seconds);

    engine::Subscription gameOverSub_;
};

}  // namespace skirmish
