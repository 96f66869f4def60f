/*
 * Checks that stored experience becomes a rank, a badge, a bar fill and a stored "playerRank".
 * Show writes the experience, builds a display and activates it; the tests then read its fields,
 * the preference store or the log. The store is shared by the displays a test makes, while each
 * display keeps its own last shown rank and zoom count. Restart stands in for a new run, so it
 * separates what was flushed from what was merely set.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"
#include "progress/pref_keys.h"
#include "progress/show_rank_info.h"
#include "progress_fixture.h"

namespace skirmish {
namespace {

constexpr int kTopRankTotal = 12000;  // the fixture table's sum of rows 1..15

class RankDisplayTest : public progress_test::ProgressTest {
protected:
    showRankInfo* NewDisplay(PlayerDataAsset table = progress_test::RankTable()) {
        engine::GameObject* panel = Make("rank panel");
        // The panel stays inactive until the table and widgets are assigned, because activation
        // already works out the rank from them.
        panel->SetActive(false);
        auto* display = panel->AddComponent<showRankInfo>();
        display->PD = std::move(table);
        display->rankText = ZoomingText("rank name");
        display->rankImg = Make("badge")->AddComponent<engine::Image>();
        display->rankBarImg = Make("bar")->AddComponent<engine::Image>();
        return display;
    }
    showRankInfo* Show(int xp) {
        // The experience must be stored before activation, which reads it to settle the rank.
        prefs::playerRankXp.Set(xp);
        showRankInfo* display = NewDisplay();
        display->gameObject().SetActive(true);
        RunSeconds(1.0);
        return display;
    }
};

TEST_F(RankDisplayTest, ClimbsByTheSumOfTheRowsAndStopsAtTheTop) {
    struct Case {
        int xp;
        int rank;
        float bar;
    };
    // Rank 1 costs 100 and rank 2 another 200, so 299 points are 199 of 200 into rank 1, a bar of
    // 0.995. Row 15 costs 1500, so 11999 points leave rank 14 one point short.
    const std::vector<Case> cases = {
        {0, 0, 0.0f},
        {99, 0, 0.99f},
        {100, 1, 0.0f},
        {299, 1, 0.995f},
        {300, 2, 0.0f},
        {kTopRankTotal - 1, 14, 1499.0f / 1500.0f},
        {kTopRankTotal, 15, 0.0f},
        {kTopRankTotal + 750, 15, 0.5f},  // the top row's own points scale the bar there
        {kTopRankTotal + 1500, 15, 1.0f},
        {kTopRankTotal + 1000000, 15, 1.0f},
    };
    for (const Case& c : cases) {
        showRankInfo* display = Show(c.xp);
        const std::string n = std::to_string(c.rank);
        EXPECT_EQ(display->currentRank, c.rank) << c.xp;
        EXPECT_EQ(display->rankText->text, "rank" + n) << c.xp;
        EXPECT_EQ(display->rankImg->sprite, "badge" + n) << c.xp;
        EXPECT_EQ(store().GetInt("playerRank", -1), c.rank) << c.xp;
        EXPECT_NEAR(display->rankBarImg->fillAmount, c.bar, 1e-4) << c.xp;
    }
}

TEST_F(RankDisplayTest, TheStoredRankIsRewrittenAndFlushedOnEveryShowing) {
    showRankInfo* display = Show(350);  // rank 2
    EXPECT_EQ(Restart().GetInt("playerRank", -1), 2);

    // Anything that disturbs the stored rank is put right by the next showing, even when the
    // display's own rank did not change.
    store().SetInt("playerRank", 9);
    // Without this flush the disk would still hold the earlier 2, and the last check would pass
    // even if CheckRank wrote nothing.
    store().Flush();
    display->CheckRank();
    EXPECT_EQ(display->currentRank, 2);
    EXPECT_EQ(Restart().GetInt("playerRank", -1), 2);
}

TEST_F(RankDisplayTest, ZoomsWhenTheRankDiffersFromTheLastShown) {
    EXPECT_EQ(Zooms(*Show(150)->rankText), 0);  // rank 1, as a new display assumes
    showRankInfo* display = Show(0);            // rank 0 differs from the assumed 1
    EXPECT_EQ(Zooms(*display->rankText), 1);
    showRankInfo::increaseRankXp(100);
    display->CheckRank();
    display->CheckRank();
    // Two calls add just one zoom: the first moves from rank 0 to 1, the second finds rank 1
    // already shown.
    EXPECT_EQ(Zooms(*display->rankText), 2);
    EXPECT_EQ(Restart().GetInt("playerRankXp"), 100);
}

TEST_F(RankDisplayTest, WithoutItsOptionalWidgetsTheRankIsStillStored) {
    prefs::playerRankXp.Set(300);
    showRankInfo* display = NewDisplay();
    display->rankText = nullptr;
    display->rankBarImg = nullptr;
    display->gameObject().SetActive(true);
    // No frame has run yet, so the rank, badge and stored value are all set during activation.
    EXPECT_EQ(display->currentRank, 2);
    EXPECT_EQ(display->rankImg->sprite, "badge2");
    EXPECT_EQ(store().GetInt("playerRank", -1), 2);
}

TEST_F(RankDisplayTest, AMissingOrShortTableIsReportedAndNothingIsStored) {
    prefs::playerRankXp.Set(300);
    // Fifteen rows are one short of the sixteen the display needs.
    showRankInfo* shortTable = NewDisplay(progress_test::RankTable(15));
    shortTable->gameObject().SetActive(true);
    showRankInfo* noTable = NewDisplay(nullptr);
    noTable->gameObject().SetActive(true);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "holds 15 ranks"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "PD (the playerData asset)"));
    EXPECT_FALSE(store().HasKey("playerRank"));
    EXPECT_EQ(shortTable->rankImg->sprite, "");
}

TEST_F(RankDisplayTest, HoldingXAddsFiveAFrame) {
    auto keys = std::make_shared<engine::ScriptedInputSource>();
    engine::TouchInput::AddSource(keys);
    showRankInfo* display = Show(90);
    // Held for two frames, X adds 2 * 5 points to 90, exactly the 100 that rank 1 costs.
    keys->Press("X").Wait(2).Release("X");
    engine_.RunFrames(4);
    EXPECT_EQ(prefs::playerRankXp.Get(), 100);
    EXPECT_EQ(display->currentRank, 1);
    EXPECT_EQ(store().GetInt("playerRank", -1), 1);
    // The source was registered through a static call, so it is taken out again before later tests
    // run.
    engine::TouchInput::RemoveSource(keys);
}

}  // namespace
}  // namespace skirmish
