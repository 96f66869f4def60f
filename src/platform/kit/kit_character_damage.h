#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace skirmish::engine {

class Rigidbody;
class Transform;

// One hit on a kit character, as its listeners hear it. The attacker pointer is only valid
// during the call.
struct KitHit {
    float amount = 0.0f;
    glm::vec3 attackDirection{0.0f};  // the way the hit travelled; zero for a blast
    glm::vec3 attackerPosition{0.0f};
    Transform* attacker = nullptr;
    bool isPlayer = false;     // the player's own hit
    bool isExplosion = false;  // a blast rather than a shot or a blow
};

// Hit points of one of the kit's own characters. Its hit zones (KitHitZone) and blasts hand it
// their hits; its behaviour (turning on the attacker, going limp) listens to `damaged` and
// `died`.
class KitCharacterDamage : public Component {
public:
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;  // restored whenever the character is enabled

    Event<const KitHit&> damaged;  // every hit that took hit points
    Event<const KitHit&> died;     // once, when a hit takes the hit points to 0 or below

    void OnEnable() override;

    bool isDead() const { return hitPoints <= 0.0f; }

    // Takes `amount` hit points. `hitBody` is the body part that was struck; when the hit kills,
    // it is thrown along the attack direction with an impulse of `bodyForce`. Ignored while dead
    // and for amounts that are not positive.
    void ApplyDamage(float amount, const glm::vec3& attackDirection,
                     const glm::vec3& attackerPosition, Transform* attacker, bool isPlayer,
                     bool isExplosion, Rigidbody* hitBody, float bodyForce);
};

}  // namespace skirmish::engine
