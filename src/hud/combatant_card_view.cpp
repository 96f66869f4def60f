/*
 * Drawing goes through a temporary CombatantCard filled with raw pointers from the refs, so an
 * unset widget arrives there as null and is skipped. TakeHubLooks has to run first if the pictures
 * should follow the hub's looks.
 */
#include "hud/combatant_card_view.h"

#include "match/combatant_card.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"

namespace skirmish {

void CombatantCardView::TakeHubLooks() {
    if (GameManager::instance()) {
        pd = GameManager::instance()->_pD;
    }
}

void CombatantCardView::DrawRecord() const {
    if (!_PS) {
        return;
    }
    CombatantCard card;
    card.avatar = avatarImg.get();
    card.border = borderImg.get();
    card.flag = flagImg.get();
    card.rank = rankImg.get();
    card.name = nameText.get();
    card.score = scoreText.get();
    card.kills = killsText.get();
    card.deaths = deathsText.get();
    card.Draw(*_PS, pd.get());
}

}  // namespace skirmish
