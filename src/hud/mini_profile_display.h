#pragma once

#include "hud/combatant_card_view.h"

namespace skirmish {

// The card of one combatant on the free-for-all podium. The podium assigns _PS, then calls
// OnUpdateUi; every widget may be absent.
class miniProfileDisplay : public CombatantCardView {
public:
    void OnUpdateUi();
};

}  // namespace skirmish
