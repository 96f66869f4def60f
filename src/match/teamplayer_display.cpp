/*
 * Draws a lobby slot by lending its widgets and record to a temporary CombatantCard; without a
 * record the widgets keep their content.
 */
#include "match/teamplayer_display.h"

#include "match/combatant_card.h"
#include "match/k_player_stats.h"

namespace skirmish {

void TeamplayerDisplay::UpdateUI() {
    if (!rp) {
        return;
    }
    CombatantCard card;
    card.avatar = _avatar.get();
    card.border = _border.get();
    card.flag = _flag.get();
    card.rank = _rank.get();
    card.name = _name.get();
    card.Draw(*rp, pd.get());
}

}  // namespace skirmish
