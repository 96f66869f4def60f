// The profile screen's lifetime MP statistics.
#include <gtest/gtest.h>

#include "hud/show_mp_stats.h"
#include "platform/core/engine.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

// The ratio is rounded, not cut off: 2 kills over 3 deaths is 0.666..., shown as "0.67", while 1
// over 3 gives "0.33". Two decimals stay even for whole results.
TEST(MpStats, KillsPerDeathWithTwoDecimals) {
    struct Case {
        int kills, deaths;
        const char* shown;
    };
    const Case cases[] = {
        {7, 2, "3.50"}, {0, 0, "0.00"}, {7, 0, "7.00"},  // no deaths: the kill count
        {1, 3, "0.33"}, {2, 3, "0.67"}, {120, 1, "120.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(showMpStats::KdText(c.kills, c.deaths), c.shown)
            << c.kills << " kills, " << c.deaths << " deaths";
    }
}

TEST(MpStats, ShowsTheStoredCountersEachTimeItOpens) {
    engine::TemporaryPreferenceStore prefs;
    engine::Engine engine;
    auto& scene = engine.CreateLiveScene("profile");
    auto* panel = scene.CreateObject("MpStats");
    // Hiding the panel before the component goes on holds back its first draw until
    // SetActive(true) below, when the texts are wired and the counters stored.
    panel->SetActive(false);
    auto* stats = panel->AddComponent<showMpStats>();
    auto text = [&] { return scene.CreateObject("t")->AddComponent<engine::Text>(); };
    stats->_totalMatches = text();
    stats->_totalWins = text();
    stats->_totalHeadShots = text();
    stats->_totalKills = text();
    stats->_KDtext = text();
    stats->_winStreak = text();

    auto& store = prefs.store();
    store.SetInt("MPmatches", 12);
    store.SetInt("MPwins", 5);
    store.SetInt("MPheadshots", 9);
    store.SetInt("MPkills", 31);
    // Zero deaths takes the no-division case through the stored counters too, so 31 kills read
    // "31.00".
    store.SetInt("MPdeaths", 0);
    store.SetInt("MPwinstreak", 2);
    panel->SetActive(true);
    EXPECT_EQ(stats->_totalMatches->text, "12");
    EXPECT_EQ(stats->_totalWins->text, "5");
    EXPECT_EQ(stats->_totalHeadShots->text, "9");
    EXPECT_EQ(stats->_totalKills->text, "31");
    EXPECT_EQ(stats->_KDtext->text, "31.00");
    EXPECT_EQ(stats->_winStreak->text, "2");

    // Writing the counter is not what the check relies on: the panel is closed and opened again,
    // and that second opening reads the store afresh, giving 31 / 4 = 7.75.
    store.SetInt("MPdeaths", 4);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(stats->_KDtext->text, "7.75");
}

}  // namespace
}  // namespace skirmish
