/*
 * Passes hits on one body part to the character that owns it. Awake searches for the owner unless
 * one was set, and ApplyDamage scales the amount and adds this object's own body and impulse for a
 * killing hit. The zone stores no hit points; it reads the owner's.
 */
#include "platform/kit/kit_hit_zone.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/physics/rigidbody.h"

namespace skirmish::engine {

void KitHitZone::Awake() {
    if (!character) {
        character = gameObject().GetComponentInParent<KitCharacterDamage>();
    }
}

float KitHitZone::hitPoints() const {
    const KitCharacterDamage* owner = character.get();
    return owner != nullptr ? owner->hitPoints : 0.0f;
}

void KitHitZone::ApplyDamage(float amount, const glm::vec3& attackDirection,
                             const glm::vec3& attackerPosition, Transform* attacker, bool isPlayer,
                             bool isExplosion) {
    KitCharacterDamage* owner = character.get();
    if (owner == nullptr) {
        // The flag limits the log to one warning per zone, however many hits are lost.
        if (!warnedMissingCharacter_) {
            warnedMissingCharacter_ = true;
            Log::Warning("KitHitZone on '" + gameObject().name() +
                         "' belongs to no KitCharacterDamage: hits on it are lost");
        }
        return;
    }
    // A blast pushes the whole body itself; only a shot or a blow throws the struck part.
    owner->ApplyDamage(amount * damageMultiplier, attackDirection, attackerPosition, attacker,
                       isPlayer, isExplosion, gameObject().GetComponent<Rigidbody>(),
                       isExplosion ? 0.0f : impactForce);
}

}  // namespace skirmish::engine
