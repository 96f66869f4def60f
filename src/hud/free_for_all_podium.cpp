/*
 * While enabled, the podium redraws its cards whenever the rules publish a ranking, pairing card i
 * with place i.
 */
#include "hud/free_for_all_podium.h"

#include "hud/mini_profile_display.h"
#include "match/free_for_all.h"
#include "match/k_player_stats.h"
#include "platform/core/game_object.h"

namespace skirmish {

void FreeForAllPodium::OnEnable() {
    rankingSub_ = FreeForAll::OnTopPositions().Subscribe(
        [this](const std::vector<K_PlayerStats*>& ranking) { Show(ranking); });
}

void FreeForAllPodium::OnDisable() {
    rankingSub_.Reset();
}

void FreeForAllPodium::Show(const std::vector<K_PlayerStats*>& ranking) {
    for (std::size_t i = 0; i < top.size(); ++i) {
        miniProfileDisplay* card = top[i].get();
        if (!card) {
            continue;
        }
        // With three cards and two combatants, the third card is switched off, and it comes back
        // once a later ranking is long enough.
        if (i >= ranking.size()) {
            card->gameObject().SetActive(false);
            continue;
        }
        if (!card->gameObject().activeSelf()) {
            card->gameObject().SetActive(true);
        }
        // The record must be set before the redraw, which would otherwise show the previous holder
        // of this place.
        card->_PS = ranking[i];
        card->OnUpdateUi();
    }
}

}  // namespace skirmish
