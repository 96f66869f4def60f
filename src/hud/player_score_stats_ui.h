#pragma once

#include "hud/combatant_card_view.h"

namespace skirmish {

// One scoreboard row: the looks, name and running score of one combatant. The team manager points
// _PS at the combatant's roster record; the row redraws every physics step, so rows on the
// end-of-match scorecard stay current even while the scoreboard panel was hidden.
class playerScoreStatsUI : public CombatantCardView {
public:
    void OnEnable() override;
    void FixedUpdate() override;

    void UpdateUI();
};

}  // namespace skirmish
