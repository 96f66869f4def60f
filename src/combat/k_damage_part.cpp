#include "combat/k_damage_part.h"

#include "combat/k_health.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace skirmish {

void K_DamagePart::ApplyDamage(float Damage, bool ragdolled, K_PlayerStats* _enemy) {
    K_Health* health = _health.get();
    if (health == nullptr) {
        // A template that forgot to link the part; said once so a burst of fire does not flood
        // the log.
        if (!warnedMissingHealth_) {
            warnedMissingHealth_ = true;
            engine::Log::Warning("K_DamagePart on '" + gameObject().name() +
                                 "' has no _health: hits on it are lost");
        }
        return;
    }
    health->ApplyDamage(isHead ? Damage * kHeadShotMultiplier : Damage, ragdolled, _enemy, isHead);
}

}  // namespace skirmish
