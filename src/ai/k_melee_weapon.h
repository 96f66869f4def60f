#pragma once

#include "ai/k_enemy_weapon.h"
#include "platform/routine/routine.h"

namespace skirmish {

class K_HitBox;

// A blade: a swing opens its hit box for 0.3 s after a 0.4 s wind-up, then the weapon recovers
// for fireDelay. It never runs dry.
class K_MeleeWeapon : public K_EnemyWeapon {
public:
    static constexpr float kWindUp = 0.4f;
    static constexpr float kCutTime = 0.3f;

    engine::Ref<K_HitBox> _hitBox;
    bool isAttacking = false;

    void Awake() override;
    void FireWeapon(engine::GameObject* target, engine::Animator* anim, int firecount) override;

private:
    engine::Routine Swing(engine::Ref<engine::Animator> anim);
};

}  // namespace skirmish
