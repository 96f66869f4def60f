#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

class KitCharacterDamage;
class Transform;

// A struck part of a kit character (head, limb) on its own collider. It scales the hit for the
// part and hands it to the character; a killing hit throws the part's own body.
class KitHitZone : public Component {
public:
    Ref<KitCharacterDamage> character;  // found on the object or above it when unset
    float damageMultiplier = 1.0f;      // e.g. more for a head
    float impactForce = 2.0f;           // impulse on the part's body from a killing shot

    void Awake() override;

    KitCharacterDamage* characterDamage() const { return character.get(); }
    // The character's hit points; 0 when the zone belongs to no character.
    float hitPoints() const;

    void ApplyDamage(float amount, const glm::vec3& attackDirection,
                     const glm::vec3& attackerPosition, Transform* attacker, bool isPlayer,
                     bool isExplosion);

private:
    bool warnedMissingCharacter_ = false;
};

}  // namespace skirmish::engine
