#pragma once

#include "match/game_mode.h"

namespace skirmish {

// Team deathmatch: the first team to the kill target wins; at time-up team 1 (the player's)
// wins only with strictly more kills.
class TdmMode : public GameMode {
public:
    int _t1kills = 0;
    int _t2kills = 0;

    void CheckGameCondition(K_PlayerStats* _killed) override;
};

}  // namespace skirmish
