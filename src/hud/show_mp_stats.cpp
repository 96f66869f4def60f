/*
 * Copies stored multiplayer counters into their labels on enabling; later changes show at the next
 * enabling. Missing labels are skipped, and a counter never stored reads 0.
 */
#include "hud/show_mp_stats.h"

#include <algorithm>
#include <cstdio>

#include "platform/prefs/preference_store.h"

namespace skirmish {
namespace {

void ShowCounter(const engine::Ref<engine::Text>& text, const char* key) {
    if (text) {
        text->text = std::to_string(engine::PreferenceStore::Current().GetInt(key, 0));
    }
}

}  // namespace

std::string showMpStats::KdText(int kills, int deaths) {
    // Zero deaths count as one: 7 kills without a death read 7.00, and 7 kills with 2 deaths read
    // 3.50.
    const double ratio = static_cast<double>(kills) / std::max(deaths, 1);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", ratio);
    return buffer;
}

void showMpStats::OnEnable() {
    ShowCounter(_totalMatches, "MPmatches");
    ShowCounter(_totalHeadShots, "MPheadshots");
    ShowCounter(_totalKills, "MPkills");
    ShowCounter(_totalWins, "MPwins");
    ShowCounter(_winStreak, "MPwinstreak");
    if (_KDtext) {
        engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
        _KDtext->text = KdText(prefs.GetInt("MPkills", 0), prefs.GetInt("MPdeaths", 0));
    }
}

}  // namespace skirmish
