#pragma once

#include <filesystem>

namespace skirmish {

// What sets free-for-all's bots apart from the team modes'. There every fighter meets nine
// rivals alone, and the player comes back with 500 hit points, as it does in every
// multiplayer mode: against bots of the team modes' 100 that is five bots in one, and it won
// every match. These bots carry the same weapons and take more hits to bring down.
struct FreeForAllBots {
    float hitPoints = 100.0f;
};

// Strict loading; a missing field keeps its default. Throws data::DataError naming the file and
// field for a wrong type, an unknown field or hit points that are not positive.
FreeForAllBots LoadFreeForAllBots(const std::filesystem::path& file);

}  // namespace skirmish
