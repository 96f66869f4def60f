/*
 * Fills the preference store with known counters, builds the statistics panel over it and compares
 * the text of each row, found by its path, with the number stored. It then changes one counter and
 * reopens the panel, which has to show the new value. The store must be filled before the panel is
 * first shown, since opening is when the rows are expected to be read.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "platform/ui/widgets.h"
#include "progress/pref_keys.h"
#include "scenes/statistics_panel.h"

namespace skirmish {
namespace {

class MenuPanelsTest : public ::testing::Test {
protected:
    // A missing row is recorded as a failure and gives an empty string, so the remaining rows are
    // still checked. ASSERT_NE can't be used here, because gtest's fatal assertions need a
    // function returning void.
    std::string TextAt(engine::GameObject& root, std::string_view path) {
        engine::Transform* found = root.transform().Find(path);
        if (!found) {
            ADD_FAILURE() << "no " << path;
            return {};
        }
        return found->gameObject().GetComponent<engine::Text>()->text;
    }

    engine::TemporaryPreferenceStore prefs_;
    engine::Engine engine_;
    // Bound to a scene that engine_ creates, so it must stay declared after engine_.
    engine::Scene& scene_ = engine_.CreateLiveScene("menu panels test");
    engine::LogCapture log_;
};

// Each counter lands beside its own label: every stored key holds a different number.
TEST_F(MenuPanelsTest, TheStatisticsPanelShowsEachCounterInItsRow) {
    // Deaths have no row of their own: the 2 shows only through the ratio, 7 kills / 2 deaths =
    // 3.50.
    const std::pair<StatsPrefs, int> stored[] = {
        {StatsPrefs::LvlMatches, 11},   {StatsPrefs::LvlKills, 12},
        {StatsPrefs::LvlHeadshots, 13}, {StatsPrefs::LvlCleared, 14},
        {StatsPrefs::GrenadesUsed, 15}, {StatsPrefs::MedikitUsed, 16},
        {StatsPrefs::MPmatches, 21},    {StatsPrefs::MPwins, 22},
        {StatsPrefs::MPkills, 7},       {StatsPrefs::MPdeaths, 2},
        {StatsPrefs::MPheadshots, 24},  {StatsPrefs::MPwinstreak, 25},
    };
    for (const auto& [key, value] : stored) {
        prefs::Stat(key).Set(value);
    }
    engine::GameObject* canvas = scene_.CreateObject("canvas");
    // Under an inactive canvas the panel can be switched on without opening yet; it opens when the
    // canvas does.
    canvas->SetActive(false);
    engine::GameObject* panel = BuildStatisticsPanel(scene_, canvas);
    panel->SetActive(true);
    canvas->SetActive(true);
    const std::pair<const char*, const char*> rows[] = {
        {"Campaign/Matches", "11"},    {"Campaign/Kills", "12"},
        {"Campaign/Headshots", "13"},  {"Campaign/Cleared", "14"},
        {"Campaign/Grenades", "15"},   {"Campaign/Medikits", "16"},
        {"Multiplayer/Matches", "21"}, {"Multiplayer/Wins", "22"},
        {"Multiplayer/Kills", "7"},    {"Multiplayer/Headshots", "24"},
        {"Multiplayer/Ratio", "3.50"}, {"Multiplayer/Streak", "25"},
    };
    for (const auto& [path, value] : rows) {
        EXPECT_EQ(TextAt(*panel, path), value) << path;
    }
    // Opened again, it reads the store again.
    prefs::Stat(StatsPrefs::LvlKills).Set(40);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(TextAt(*panel, "Campaign/Kills"), "40");
}

}  // namespace
}  // namespace skirmish
