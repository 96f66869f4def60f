#include "match/tdm_mode.h"

#include "match/player_score.h"

namespace skirmish {

void TdmMode::CheckGameCondition(K_PlayerStats* /*_killed*/) {
    _t1kills = TeamTotal(1, &playerScore::kills);
    _t2kills = TeamTotal(2, &playerScore::kills);
    EndOnTeamScores(_t1kills, _t2kills, _data.KillsTarget);
}

}  // namespace skirmish
