#pragma once

#include <string>

#include "match/game_mode_type.h"

namespace skirmish {

// How a match ended, as the end screens explain it: taken from the rules' state at the game over.
struct EndFacts {
    GameModeType mode = GameModeType::TDM;
    bool won = false;
    bool timeUp = false;
    bool playerDead = false;  // the player was down when it ended
    int target = 0;           // kills (points in domination) that end the match
    // Team modes: the player's team and the enemy's. Free-for-all: the player's kills and the
    // leader's. Campaign and zombie: the player's kills and, in `theirs`, nothing.
    int ours = 0;
    int theirs = 0;
};

// One line for the end banner and dialog: why it ended and the final score, e.g.
// "THE ENEMY REACHED 30 KILLS  (18 - 30)" or "OUT OF LIVES  (KILLS 3/5)".
std::string EndReasonText(const EndFacts& facts);

// The facts of the running match at its end (the hub, its running mode, the clock, the record).
EndFacts CurrentEndFacts(bool won);

}  // namespace skirmish
