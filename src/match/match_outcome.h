#pragma once

#include <optional>

#include "match/game_mode_type.h"

namespace skirmish {

// What the end of a match says, and all the payout needs to know of it: which match (mode, map,
// level), how it ended, and the player's own numbers in it.
struct MatchOutcome {
    GameModeType mode = GameModeType::Levels;
    int map = 0;    // the selected environment
    int level = 0;  // campaign or zombie level; unused by the MP modes
    bool won = false;
    int kills = 0;
    int deaths = 0;
    int capturePoints = 0;
    int headshots = 0;  // the player's killing headshots this match
    int stars = 0;      // campaign objectives met (0 to 3); 0 in the other modes
};

// The outcome of the running match as it stands: the selected mode, map and level, the player's
// score record on the hub's first-person player, and the stars of the current mode's
// objectives. Empty, with a warning, when the hub has no player record: there is nobody to pay.
std::optional<MatchOutcome> CurrentMatchOutcome(bool won, int headshots);

}  // namespace skirmish
