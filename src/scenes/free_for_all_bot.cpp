#include "scenes/free_for_all_bot.h"

#include "ai/k_enemy_weapon_system.h"
#include "combat/k_health.h"
#include "platform/core/game_object.h"

namespace skirmish {

void MakeFreeForAllBot(engine::GameObject& bot, const FreeForAllBots& bots) {
    if (auto* health = bot.GetComponent<K_Health>()) {
        // The maximum is what every life starts from.
        health->_maxHitPoints = health->_hitPoints = bots.hitPoints;
    }
    if (auto* arsenal = bot.GetComponent<K_EnemyWeaponSystem>()) {
        arsenal->damageShare = bots.damageShare;
    }
}

}  // namespace skirmish
