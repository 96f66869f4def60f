/*
 * Copies a combatant's identity by value but shares its score object, so later scoring shows in
 * both records.
 */
#include "match/k_player_stats.h"

namespace skirmish {

void K_PlayerStats::CopyStats(const K_PlayerStats& _R) {
    _name = _R._name;
    _teamID = _R._teamID;
    teamcolor = _R.teamcolor;
    MyRank = _R.MyRank;
    _flagID = _R._flagID;
    _avatarId = _R._avatarId;
    _borderId = _R._borderId;
    pS = _R.pS;
}

}  // namespace skirmish
