#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Animator;
}

class K_EnemyWeapon;
class K_WeaponIK;

// A bot's arsenal: at every spawn it picks a weapon (at random, or the one the mode fixes),
// creates it in the bot's hand and tells it who owns it; the attack state orders bursts through
// it.
class K_EnemyWeaponSystem : public engine::Component {
public:
    // The player's teammates shoot worse than the enemy.
    static constexpr float kTeammateAccuracy = 0.8f;
    // The top of the data's accuracy scale: a scaled accuracy stays on it.
    static constexpr float kMaxAccuracy = 100.0f;

    int weapontoHold = 0;  // index into the list in use
    bool randomizeWeapon = true;
    bool isMelee = false;  // use the melee list
    std::vector<engine::ObjectTemplate> _RangedWeapons;
    std::vector<engine::ObjectTemplate> _MeleeWeapons;
    engine::Ref<K_WeaponIK> iK;
    engine::Ref<K_EnemyWeapon> currentWeapon;
    engine::Ref<engine::GameObject> _weaponHolder;  // in the bot's hand
    // The melee weapon is part of the bot's own model: never created or destroyed.
    bool dontSpawnWeapon = false;
    // Times the weapon's accuracy for a bot that fights the player (the difficulty's); the
    // player's teammates keep their own rule.
    float opponentAccuracyScale = 1.0f;

    // Chooses, creates and arms this life's weapon.
    void OnInit(bool onPlayerTeam);
    // Orders one burst (3-7 shots; 1-2 for the second weapon of each list) or one swing.
    void Fire(engine::GameObject* target, engine::Animator* anim);
    // The bot died: the weapon stops firing.
    void OnDead();

private:
    void CreateWeapon(const engine::ObjectTemplate& recipe);
};

}  // namespace skirmish
