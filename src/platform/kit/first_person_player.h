#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/raycast_hit.h"
#include "platform/routine/routine.h"

namespace skirmish::engine {

class GameObject;
class KitMouseLook;
class KitViewOffsets;
class KitWalker;
class PlayerWeaponSet;
class Rigidbody;
class Transform;

// The player's body in the first-person kit: hit points, damage, healing, bullet time and the
// rigid body that carries the player, and the per-frame player update: the aim ray from the
// camera, automatic fire, and the weapons (PlayerWeaponSet) driven from the input. The walker
// (KitWalker) and the look (KitMouseLook) sit beside it on the player's object.
//
// The kit knows nothing of the game: what a death means (scores, respawns) is decided by
// whoever listens to `died`; when the player may act is decided by `canPlay`, and what counts
// as a target for automatic fire by `autoFireTarget`.
class FirstPersonPlayer : public Component {
public:
    static constexpr float kDefaultMaximumHitPoints = 200.0f;

    // The player's rigid body; taken from the player's own object when unset.
    Ref<Rigidbody> rigidBody;

    // Raised on every change of the hit points: (hit points, maximum hit points).
    Event<float, float> healthChanged;
    // Raised for every hit that took hit points: (amount, attacker or null, melee). Hurt
    // feedback such as a screen flash or a direction marker listens here.
    Event<float, Transform*, bool> damaged;
    // Raised once when a hit takes the hit points to zero or below: the attacker, or null
    // when the damage came from nobody (a fall, a blast with no thrower).
    Event<Transform*> died;

    // How far the aim ray reaches, and what it can strike (all but the player's own body).
    float aimDistance = 500.0f;
    std::uint32_t aimMask = LayerMask::kDefaultRaycastLayers & ~LayerMask::Layer(layers::kPlayer);
    // Slow motion: the time scale while bullet time runs.
    float bulletTimeScale = 0.3f;
    // Height of the eye below the top of the capsule.
    float eyeBelowTop = 0.15f;
    bool readInput = true;

    Ref<GameObject> playerCamera;    // the first-person camera; a child of the player
    Ref<PlayerWeaponSet> weaponSet;  // the following are taken from the object when unset
    Ref<KitWalker> walker;
    Ref<KitMouseLook> look;
    Ref<KitViewOffsets> viewOffsets;

    // Whether the player may move, aim and fire now (the game freezes the player outside a
    // running match). Empty: always. A dead player never acts.
    std::function<bool()> canPlay;
    // Whether what the aim ray struck is something to fire at by itself. Empty: nothing is.
    std::function<bool(const RaycastHit&)> autoFireTarget;

    void Awake() override;
    void Update() override;

    float hitPoints() const { return hitPoints_; }
    float maximumHitPoints() const { return maximumHitPoints_; }
    bool isDead() const { return hitPoints_ <= 0.0f; }

    // Sets the hit points, at most the maximum. Setting them above zero brings a dead player
    // back (a respawn).
    void SetHitPoints(float value);
    // Sets the maximum and fills the hit points up to it. A maximum that is not positive is
    // refused with a warning: it would leave the player dead on arrival.
    void SetMaximumHitPoints(float value);

    // Takes `amount` hit points. Ignored while dead (so a death is raised and counted once) and
    // for amounts that are not positive.
    void ApplyDamage(float amount, Transform* attacker, bool isMelee);
    // A fresh life's protection: for `seconds` of game time hits take nothing (and raise
    // nothing). The game ends it early when the player opens fire.
    void Shield(float seconds);
    void EndShield();
    bool shielded() const;
    // Gives back `amount` hit points, up to the maximum. Ignored while dead and for amounts that
    // are not positive.
    void Heal(float amount);

    // Stops the player where it stands: zero velocity, and the body no longer moved by physics.
    void FreezeBody();

    bool CanAct() const;
    // What the aim ray struck in the latest player update, while the struck collider lives:
    // the hit is read again before the next update (the autopilot aims with it), by which time
    // what it struck may have been destroyed.
    std::optional<RaycastHit> aimHit() const;
    // The weapon was fired for the player this frame (the crosshair rested on a target).
    bool autoFiring() const { return autoFiring_; }
    bool isZoomed() const;

    // Slows the game to bulletTimeScale for `seconds` of real time. A new call restarts the
    // clock. When it ends the time scale goes back to 1, unless someone else changed it
    // meanwhile (a pause), whose setting then stands.
    void StartBulletTime(float seconds);
    bool bulletTimeActive() const { return slowed_; }

    void OnDisable() override;

private:
    void Changed();
    void PlaceCamera();
    Routine BulletTime(float seconds);

    std::optional<RaycastHit> aimHit_;
    Ref<Collider> aimCollider_;  // tells whether aimHit_'s pointers still lead anywhere
    bool autoFiring_ = false;
    RoutineHandle bulletTime_;
    bool slowed_ = false;
    void EndBulletTime();

    float maximumHitPoints_ = kDefaultMaximumHitPoints;
    float hitPoints_ = kDefaultMaximumHitPoints;
    double shieldedUntil_ = -1.0;  // game time
};

}  // namespace skirmish::engine
