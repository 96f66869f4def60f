#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

class K_Health;
class K_PlayerStats;

// Sits on every hittable collider of a bot or destructible object and hands the hit to the
// body's health. Head parts triple the damage, so a headshot's damage number shows the tripled
// amount.
class K_DamagePart : public engine::Component {
public:
    static constexpr float kHeadShotMultiplier = 3.0f;

    engine::Ref<K_Health> _health;  // the health of the body this part belongs to
    bool isHead = false;

    // The damage contract every source of harm uses. `_enemy` is the attacker's record.
    void ApplyDamage(float Damage, bool ragdolled, K_PlayerStats* _enemy);

private:
    bool warnedMissingHealth_ = false;
};

}  // namespace skirmish
