#pragma once

#include <string>

#include <glm/glm.hpp>

#include "data/npc_stats.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class Rigidbody;
class Routine;
class SphereCollider;
}  // namespace engine

class AiStateMachine;
class FieldOfView;
class K_EnemyWeaponSystem;
class K_Health;
class K_PlayerStats;
class K_WeaponIK;

// The hub of one computer-controlled combatant: its tuning values, the combatant it hunts and
// the references to its other parts. It decides whom to hunt and drives spawn and death; what
// the bot does from frame to frame is its state machine (AiStateMachine).
//
// The spawner places the bot and then enables this component; 0.11 s later OnSpawn readies the
// new life (weapon, stats, sensor). The health's death event calls OnDead, which hands the bot
// to the dead state.
class NPCSoldier : public engine::Component {
public:
    static constexpr float kSpawnDelay = 0.11f;  // scaled seconds from enabling to OnSpawn
    // The sensor's radius follows the weapon's range within these bounds.
    static constexpr float kMinViewRadius = 20.0f;
    static constexpr float kMaxViewRadius = 50.0f;
    // How hard a ragdolled body is thrown (metres per second away from the killer, and up).
    static constexpr float kRagdollPush = 3.0f;
    static constexpr float kRagdollLift = 1.5f;

    engine::Ref<engine::Animator> _animComponent;  // taken from the object if unset
    engine::Ref<engine::GameObject> _model;        // the visual model states turn by a yaw offset
    engine::Ref<engine::Rigidbody> _rbComponent;   // taken from the object if unset
    engine::Ref<engine::AudioSource> _ad;          // plays the death cry
    engine::Ref<engine::NavMeshAgent> _navmeshAgent;  // taken from the object if unset
    engine::Ref<K_PlayerStats> rp;                    // team and score record
    engine::Ref<K_EnemyWeaponSystem> _weaponSystem;   // taken from the object if unset
    engine::Ref<K_WeaponIK> iK;                       // taken from the animator's object if unset
    engine::Ref<K_Health> _healthComponent;           // taken from the object if unset
    NpcStatsAsset _npcStats;                          // movement and sensing tuning
    bool onHunt = false;          // an idle bot without a valid target patrols instead of standing
    float DetectRange = 10.0f;    // an idle bot reacts to a target strictly nearer than this
    float AttackRange = 5.0f;     // engages within this; shrinks when the target hides
    float runningOffset = 0.0f;   // model yaw (degrees) while moving
    float shootingOffset = 0.0f;  // model yaw (degrees) while aiming and throwing
    float walkSpeed = 0.0f;       // navigation speed in every moving state
    float runSpeed = 0.0f;        // loaded from the stats; no behaviour reads it
    float rotationSpeed = 0.0f;   // loaded from the stats; no behaviour reads it
    int _grenadeAmmo = 0;         // grenades left this life
    float _initialAttackRange = 0.0f;  // the weapon's range at spawn; the sphere trigger's radius
    engine::Ref<FieldOfView> _Fov;     // the vision sensor, on a child object
    engine::Ref<engine::GameObject> _currentTarget;  // the combatant the bot hunts
    engine::Ref<AiStateMachine> _FSM;                // taken from the object if unset
    bool isDead = false;
    engine::Ref<engine::SphereCollider> _SphereTrigger;  // proximity trigger (NpcTargetTrigger)
    // The model has no left-hand grip rig: no grip calls, and death plays the trigger "die"
    // instead of the flag "dead".
    bool isGeneric = false;
    // Added to the wait before the first shot of each engagement (the difficulty's reaction);
    // negative fires that much sooner.
    float reactionDelay = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Alive and not on this bot's team. The player counts as alive while its hit points are
    // above 0, anyone else while it carries a K_Health that is not dead.
    bool isValidTarget(const engine::GameObject* _target) const;
    // Refreshes _currentTarget from the sensor; with `alert` false and nothing valid or seen it
    // falls back to a random draw.
    void FindTarget(bool alert);
    // Keeps a valid target, else draws one by mode: the player in the campaign and zombie
    // modes, anyone but itself in free-for-all (each other slot alike), a random opponent in
    // the team modes.
    void getRandomTargetNow();
    // The sensor sees an enemy now.
    bool TargetInSight() const;
    // On the navigation mesh (within 1 m) and reachable by a complete path from where the agent
    // stands.
    bool isValidPosition(const glm::vec3& pos) const;
    // The sphere trigger felt an enemy: unless the bot is attacking or throwing, it turns on it
    // (opening fire within the attack range, closing in from beyond it).
    void AssignTargetOnTrigger(K_PlayerStats& other);
    // The health took a hit: a bot that is not already fighting turns on whoever shot it.
    void OnHurt();

    void OnSpawn();  // a new life: weapon, stats, sensor
    void OnDead();   // the health's death event: hands the bot to the dead state
    // The body goes limp: every rigid body below the bot turns dynamic, the animator stops.
    void ActivateRagDoll();
    // Back to the animated body: rigid bodies under `g` kinematic, the animator running.
    void DeActivateRagDoll(engine::GameObject* g);

    // Who this bot is, for the spawner, traces and logs. Team 0 and the object's name while
    // the bot has no record.
    int teamId() const;
    K_PlayerStats* record() const;
    const std::string& botName() const;

    // Enemy bots alive in this engine: +1 when a bot is enabled, -1 when it dies. The campaign
    // and zombie spawners hold their streams at their maximum with it.
    static int& aliveEnemies(engine::Engine& engine);

private:
    engine::Routine SpawnAfter(float seconds);
    void TakeMissingReferences();
    void LoadStats();
    // Not on the player's team: the bots the difficulty setting scales.
    bool FightsThePlayer() const;
    // Nothing that hides a body stands between the eyes and someone whose feet are at `feet`.
    bool ClearLineTo(const glm::vec3& feet) const;
    glm::vec3 position() const;

    engine::Subscription hurtSub_;
};

}  // namespace skirmish
