/*
 * Redraws the row on enabling and in each physics step, but takes the hub's looks only on
 * enabling.
 */
#include "hud/player_score_stats_ui.h"

#include "match/match_record.h"

namespace skirmish {

void playerScoreStatsUI::OnEnable() {
    TakeHubLooks();
    UpdateUI();
}

void playerScoreStatsUI::FixedUpdate() {
    UpdateUI();
}

void playerScoreStatsUI::UpdateUI() {
    DrawRecord();
    if (engine::Image* plate = plateImg.get()) {
        const K_PlayerStats* player = MatchRecord::Current().Player();
        // Without the null check, an empty row would match an absent player and take the own
        // colour.
        const bool own = player != nullptr && _PS.get() == player;
        plate->color = own ? ownPlateColor : plateColor;
    }
}

}  // namespace skirmish
