#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/color.h"

namespace skirmish {

// Team colours by team number. Entry 0 is the player's own colour; in free-for-all every
// combatant has a team of its own, numbered up to kMaxTeamNumber.
struct TeamColors {
    static constexpr int kMaxTeamNumber = 10;

    std::vector<engine::Color> _teamColor;  // index = team number
};

using TeamColorsAsset = std::shared_ptr<const TeamColors>;

// Strict loading of {"_teamColor": [{"team": n, "color": [r, g, b, a]}, ...]}. Every team number
// from 0 to kMaxTeamNumber must appear exactly once, channels in 0..1; throws data::DataError
// naming the file and the entry at fault.
TeamColors LoadTeamColors(const std::filesystem::path& file);

}  // namespace skirmish
