#pragma once

#include "data/free_for_all_bots.h"

namespace skirmish {

namespace engine {
class GameObject;
}

// Turns a bot made from the shared soldier template into one of free-for-all's: its hit points
// from `bots`, for every life. A bot without health is left as it is.
void MakeFreeForAllBot(engine::GameObject& bot, const FreeForAllBots& bots);

}  // namespace skirmish
