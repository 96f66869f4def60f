/*
 * Copies both teams' kill totals into fields, then has EndOnTeamScores judge them against the
 * target.
 */
#include "match/tdm_mode.h"

#include "match/match_record.h"

namespace skirmish {

void TdmMode::CheckGameCondition(K_PlayerStats* /*_killed*/) {
    _t1kills = Totals(1).kills;
    _t2kills = Totals(2).kills;
    EndOnTeamScores(_t1kills, _t2kills, _data.KillsTarget);
}

}  // namespace skirmish
