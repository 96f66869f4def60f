#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "match/k_team_manager.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
}

// How far `point` is from the nearest living enemy of `self` (everyone else in free-for-all)
// in play; infinity when there is none.
float DistanceToNearestEnemy(const glm::vec3& point, const engine::GameObject& self);

// Puts combatants on the map: each bot and the player near its team's spawn point, on the
// navigation mesh, clear of other combatants and, in the team modes, out of the other side's
// sight where the area allows, and brings them back after death. The player always comes back
// near team 1's point (in free-for-all as well) with 500 hit points.
//
// A placement that finds no free mesh point is tried again at the end of the frame, as often
// as it takes: a combatant is never left out of the match.
class Spawner : public CombatantSpawner {
public:
    static constexpr float kPlayerRespawnHitPoints = 500.0f;
    static constexpr float kCrowdRadius = 3.0f;  // per unit of scatter scale
    // A player coming back is protected this long, or until it fires, and in the team modes
    // placed on the farthest from the enemy of this many free points.
    static constexpr float kSpawnShieldSeconds = 3.0f;
    static constexpr int kPlayerSpawnChoices = 6;
    // Who counts as seeing a fresh spawn point: a live rival within `range` (when
    // `botsWithinWeaponReach`: only a bot, and only within its weapon's reach), looking its way
    // within `cone` degrees of where it faces (360: all round), with nothing of the map between
    // the eyes. With `farthestUnseen` the fighter goes to the unseen point farthest from its
    // rivals of all drawn (a point merely out of sight may be a crate's width from a rival);
    // else to the first unseen one.
    struct SpawnSight {
        float range;
        float cone;
        bool botsWithinWeaponReach;
        bool farthestUnseen;
    };
    // A point drawn in plain sight of a rival is drawn again, at most kSightRedraws times (an
    // open map still gets its fighter). In free-for-all everyone is a rival, looking any way,
    // out to 120 m, and a point unseen and kFarEnoughFromRivals from every rival is taken at
    // once. In the team modes an enemy bot is, where it would open fire at once: within its
    // weapon's reach and the width of its view. The player does not count there: a person must
    // notice, react and turn, and with the player watching too its side's presence pushed the
    // other side's comebacks to the back of their base (shotguns went from 66 to 78 % won).
    static constexpr SpawnSight kRivalsSight{120.0f, 360.0f, false, true};
    static constexpr SpawnSight kEnemiesSight{50.0f, 120.0f, true, false};
    static constexpr int kSightRedraws = 48;
    static constexpr float kFarEnoughFromRivals = 40.0f;
    // A bot placed in free-for-all is shielded this long, or until it fires.
    static constexpr float kBotSpawnShieldSeconds = 3.0f;

    // The first spawner created in the scene (per engine); empty once it is destroyed.
    static constexpr engine::InstancePolicy instancePolicy = engine::InstancePolicy::FirstLiveWins;
    static engine::Ref<Spawner>& instance();
    // Live enemy bots of the campaign and zombie spawners: bots count themselves in and out.
    static int& aliveEnemies();
    // The player's controls go off (false) while the player waits to come back and on again
    // (true) once placed; the HUD subscribes while it is enabled. Per engine, like instance().
    static engine::Event<bool>& OnPlayerControls();

    float radius = 25.0f;
    engine::Ref<engine::GameObject> t1Spawn;
    engine::Ref<engine::GameObject> t2Spawn;
    engine::Ref<engine::GameObject> fullSpawn;    // the centre in free-for-all
    engine::Ref<engine::GameObject> centerPoint;  // spawned combatants face it
    engine::Ref<engine::GameObject> respawnTimerObject;
    engine::Ref<engine::Text> respawnTimerText;
    engine::Ref<engine::FirstPersonPlayer> _fpsPlayer;
    bool stoped = false;
    bool _firstTime = true;

    void Awake() override;
    void OnDestroy() override;

    void Respawn(engine::GameObject& g, int teamId, float _waitTime) override;
    void RespawnPlayer(float _t) override;
    // Stops spawning for good: every placement and respawn in progress is abandoned.
    void StopSpawning(bool state);

protected:
    engine::Routine PlaceCombatant(engine::Ref<engine::GameObject> g, glm::vec3 centre, float wait,
                                   bool full);
    // The spawn point of a team's side, or the origin (with a warning) when the scene has none.
    glm::vec3 PointOf(const engine::Ref<engine::GameObject>& point, const char* name) const;
    void RecordSpawn(const engine::GameObject& g) const;
    glm::vec3 SafestOf(glm::vec3 first, const glm::vec3& centre, float reach, float scale,
                       const engine::GameObject& g) const;
    // `first`, unless a rival of g sees it as `sight` says; then of up to kSightRedraws more
    // free points, drawn at once, the first no rival sees, or with `sight.farthestUnseen` the
    // unseen one farthest from the rivals (see kFarEnoughFromRivals).
    glm::vec3 OutOfRivalsSight(glm::vec3 first, const glm::vec3& centre, float reach, float scale,
                               const engine::GameObject& g, const SpawnSight& sight) const;
    // The way a combatant placed at `point` faces: towards `face` (the map's middle), or, when a
    // wall or a crate stands close in the way, the open direction nearest to it (the most open
    // one if none is clear). Other combatants do not count as walls.
    static glm::quat SpawnFacing(const glm::vec3& point, const glm::vec3& face);

private:
    engine::Routine PlayerRespawn(float t);
    engine::Routine RespawnCountdown(int t);
    void HideRespawnCountdown();
    bool Crowded(const glm::vec3& point, float scale, const engine::GameObject& g) const;

    engine::RoutineHandle countdown_;
};

}  // namespace skirmish
