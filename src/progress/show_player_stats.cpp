/*
 * Copies six counters from the preference store into text widgets whenever the panel is enabled,
 * without writing any back. A counter not yet stored shows 0, and an unassigned widget is skipped.
 */
#include "progress/show_player_stats.h"

#include <string>

#include "progress/pref_keys.h"

namespace skirmish {
namespace {

void ShowCounter(const engine::Ref<engine::Text>& text, StatsPrefs counter) {
    if (text) {
        text->text = std::to_string(prefs::Stat(counter).Get());
    }
}

}  // namespace

void showPlayerStats::OnEnable() {
    ShowCounter(_totalMatches, StatsPrefs::LvlMatches);
    ShowCounter(_totalHeadShots, StatsPrefs::LvlHeadshots);
    ShowCounter(_totalKills, StatsPrefs::LvlKills);
    ShowCounter(_grenadesThrown, StatsPrefs::GrenadesUsed);
    ShowCounter(_healingDone, StatsPrefs::MedikitUsed);
    ShowCounter(_levelsCleared, StatsPrefs::LvlCleared);
}

}  // namespace skirmish
