#include "scenes/free_for_all_bot.h"

#include "combat/k_health.h"
#include "platform/core/game_object.h"

namespace skirmish {

void MakeFreeForAllBot(engine::GameObject& bot, const FreeForAllBots& bots) {
    if (auto* health = bot.GetComponent<K_Health>()) {
        // The maximum is what every life starts from.
        health->_maxHitPoints = health->_hitPoints = bots.hitPoints;
    }
}

}  // namespace skirmish
