#pragma once

#include "data/free_for_all_bots.h"

namespace skirmish {

namespace engine {
class GameObject;
}

// Turns a bot made from the shared soldier template into one of free-for-all's: its hit points
// and its weapons' damage share from `bots`, for every life. A part the bot lacks is left out.
void MakeFreeForAllBot(engine::GameObject& bot, const FreeForAllBots& bots);

}  // namespace skirmish
