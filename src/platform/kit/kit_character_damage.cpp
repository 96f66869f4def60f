/*
 * Subtracts each accepted hit from the hit points, then tells the damaged listeners, and the died
 * listeners if none are left, before throwing the struck body.
 */
#include "platform/kit/kit_character_damage.h"

#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"

namespace skirmish::engine {

void KitCharacterDamage::OnEnable() {
    hitPoints = maximumHitPoints;
}

void KitCharacterDamage::ApplyDamage(float amount, const glm::vec3& attackDirection,
                                     const glm::vec3& attackerPosition, Transform* attacker,
                                     bool isPlayer, bool isExplosion, Rigidbody* hitBody,
                                     float bodyForce) {
    // The negated comparison turns away a NaN amount along with zero and negative ones.
    if (isDead() || !(amount > 0.0f)) {
        return;
    }
    hitPoints -= amount;
    const KitHit hit{amount, attackDirection, attackerPosition, attacker, isPlayer, isExplosion};
    damaged.Invoke(hit);
    // Checked again after the listeners ran, so one that restores hit points prevents the death.
    if (!isDead()) {
        return;
    }
    died.Invoke(hit);
    // The body part that took the killing hit flies on with it.
    const float length = glm::length(attackDirection);
    if (hitBody != nullptr && bodyForce > 0.0f && length > 1e-6f) {
        hitBody->AddForce(attackDirection / length * bodyForce, ForceMode::Impulse);
    }
}

}  // namespace skirmish::engine
