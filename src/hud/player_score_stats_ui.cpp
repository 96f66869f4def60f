#include "hud/player_score_stats_ui.h"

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
}

}  // namespace skirmish
