#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

class Rigidbody;
class Transform;

// The player's body in the first-person kit: hit points, damage, healing and the rigid body
// that carries the player. Movement, look and weapons build on it.
//
// The kit knows nothing of the game: what a death means (scores, respawns) is decided by
// whoever listens to `died`.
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

    void Awake() override;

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
    // Gives back `amount` hit points, up to the maximum. Ignored while dead and for amounts that
    // are not positive.
    void Heal(float amount);

    // Stops the player where it stands: zero velocity, and the body no longer moved by physics.
    void FreezeBody();

private:
    void Changed();

    float maximumHitPoints_ = kDefaultMaximumHitPoints;
    float hitPoints_ = kDefaultMaximumHitPoints;
};

}  // namespace skirmish::engine
