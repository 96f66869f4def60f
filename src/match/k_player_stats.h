#pragma once

#include <memory>
#include <string>

#include "match/player_score.h"
#include "platform/core/color.h"
#include "platform/core/component.h"

namespace skirmish {

// Who a combatant is (name, team, looks, rank) and its score record. Sits on every combatant,
// on each lobby slot and on each roster entry carried into the match.
class K_PlayerStats : public engine::Component {
public:
    std::string _name;
    int _teamID = 1;  // the player is always team 1
    engine::Color teamcolor = engine::colors::white;
    int MyRank = 0;  // index into the rank table of the playerData asset
    int _flagID = 1;
    int _avatarId = 1;
    int _borderId = 0;
    // Held by reference: CopyStats shares it, so every copy of a combatant sees one score.
    std::shared_ptr<playerScore> pS = std::make_shared<playerScore>();

    // Copies every field of `_R`; the score record is shared, not duplicated.
    void CopyStats(const K_PlayerStats& _R);
};

}  // namespace skirmish
