#pragma once

#include "hud/combatant_card_view.h"
#include "platform/core/color.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// One scoreboard row: the looks, name and running score of one combatant. The team manager points
// _PS at the combatant's roster record; the row redraws every physics step, so rows on the
// end-of-match scorecard stay current even while the scoreboard panel was hidden.
// The player's own row stands out in `ownPlateColor`, so it is found at a glance.
class playerScoreStatsUI : public CombatantCardView {
public:
    engine::Ref<engine::Image> plateImg;  // the row's background; optional
    engine::Color plateColor;
    engine::Color ownPlateColor;

    void OnEnable() override;
    void FixedUpdate() override;

    void UpdateUI();
};

}  // namespace skirmish
