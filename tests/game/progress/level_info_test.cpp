/*
 * Checks the experience curve and the display that draws it, first as plain functions and then as
 * a component in a running scene. The curve test calls the static functions with no scene at all.
 * The display tests store an experience total, wire a display on an inactive panel, activate it
 * and let frames pass, then read the level text, the bar's fill and the number of zooms. The total
 * has to be stored before the panel is activated, because activation computes the level and starts
 * the bar.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"
#include "progress/level_info.h"
#include "progress/pref_keys.h"
#include "progress_fixture.h"

namespace skirmish {
namespace {

// Halves round away from zero (150 gives 200, -150 gives -200). A positive value too small to
// round up is still lifted to 100, so 1 gives 100 while 0 stays 0. The step reaches 5000 at level
// 31 and stays there.
TEST(LevelCurve, TellingValues) {
    enum Function { Round, Step };
    struct Case {
        Function function;
        // A double, so that one table holds 149.9 and 1e300 for the rounding as well as whole
        // levels for the step.
        double input;
        int expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {Round, 0, 0},        {Round, 1, 100},     {Round, 49, 100},   {Round, 50, 100},
        {Round, 144, 100},    {Round, 149.9, 100}, {Round, 150, 200},  {Round, 250, 300},
        {Round, -49, 0},      {Round, -50, -100},  {Round, -150, -200},
        {Round, 1e300, 2147483647},  // held at the 32-bit limit
        {Step, 0, 100},       {Step, 1, 100},      {Step, 2, 200},     {Step, 3, 300},
        {Step, 4, 300},       // 324 rounds down
        {Step, 5, 400},       {Step, 10, 900},     {Step, 11, 1000},   {Step, 20, 2500},
        {Step, 30, 4900},     {Step, 31, 5000},    {Step, 1000, 5000},
        {Step, 2147483647, 5000},  // no overflow in the square
        {Step, -5, 0},        // clamped below
    };
    // clang-format on
    for (const Case& c : cases) {
        if (c.function == Round) {
            EXPECT_EQ(LevelInfo::RoundValueToNext100(c.input), c.expected)
                << "RoundValueToNext100(" << c.input << ")";
        } else {
            // The step cases are whole numbers within int, so the cast loses nothing, even at
            // 2147483647.
            EXPECT_EQ(LevelInfo::XpToNextLevel(static_cast<int>(c.input)), c.expected)
                << "XpToNextLevel(" << c.input << ")";
        }
    }
}

class LevelDisplayTest : public progress_test::ProgressTest {
protected:
    // A display on a hidden panel, so the test decides when it first shows.
    LevelInfo* NewDisplay() {
        engine::GameObject* panel = Make("level panel");
        panel->SetActive(false);
        auto* display = panel->AddComponent<LevelInfo>();
        // Both targets are set while the panel is inactive. A display activated without its text
        // logs a warning instead of showing the level.
        display->levelText = ZoomingText("level");
        display->levelBarImg = Make("bar")->AddComponent<engine::Image>();
        return display;
    }
    LevelInfo* Show(int xp) {
        prefs::playerLevelXp.Set(xp);
        LevelInfo* display = NewDisplay();
        display->gameObject().SetActive(true);
        // The bar needs a second to fill, so callers see its final share and not a step on the
        // way.
        RunSeconds(1.0);
        return display;
    }
};

TEST_F(LevelDisplayTest, ShowsTheLevelAndTheShareOfTheNextOne) {
    struct Case {
        int xp;
        std::string level;
        float bar;
    };
    // Level 2 starts at 100 and takes 200 more, so 299 gives 199 / 200 = 0.995. From level 31, at
    // 59400, each level takes 5000: the largest int leaves 2147424247, which is 429484 whole
    // levels and 0.8494 of the next, hence level 429515.
    const std::vector<Case> cases = {
        {0, "1", 0.0f},
        {99, "1", 0.99f},
        {100, "2", 0.0f},
        {299, "2", 0.995f},
        {300, "3", 0.0f},
        {4800, "11", 0.0f},
        {59399, "30", 4899.0f / 4900.0f},
        {59400, "31", 0.0f},
        {59400 + 4999, "31", 0.9998f},
        {59400 + 5000, "32", 0.0f},
        {59400 + 5000 * 1000 + 2500, "1031", 0.5f},
        {std::numeric_limits<int>::max(), "429515", 0.8494f},  // no loop turn per level
    };
    for (const Case& c : cases) {
        LevelInfo* display = Show(c.xp);
        EXPECT_EQ(display->levelText->text, c.level) << c.xp;
        EXPECT_EQ(display->currentlevel, std::stoi(c.level)) << c.xp;
        EXPECT_NEAR(display->levelBarImg->fillAmount, c.bar, 1e-4) << c.xp;
    }
}

TEST_F(LevelDisplayTest, ZoomsOnlyWhenTheLevelDiffersFromTheLastShown) {
    LevelInfo* first = Show(50);  // level 1, as a new display assumes
    EXPECT_EQ(Zooms(*first->levelText), 0);

    LevelInfo* second = Show(150);  // level 2 on a new display
    EXPECT_EQ(Zooms(*second->levelText), 1);
    second->CheckLevel();
    EXPECT_EQ(Zooms(*second->levelText), 1);
    // 150 + 200 = 350, past the 300 where level 3 starts, so the next check must zoom once more.
    LevelInfo::increaseXp(200);
    second->CheckLevel();
    EXPECT_EQ(Zooms(*second->levelText), 2);
    EXPECT_EQ(second->levelText->text, "3");
}

TEST_F(LevelDisplayTest, TheBarGrowsOverOneSecondAndARecomputeStartsItAgain) {
    prefs::playerLevelXp.Set(50);
    LevelInfo* display = NewDisplay();
    display->gameObject().SetActive(true);
    engine::Image& bar = *display->levelBarImg;
    // 50 of the 100 for level 2 is a share of 0.5, reached in 20 equal steps of 0.025.
    EXPECT_NEAR(bar.fillAmount, 0.5f / 20, 1e-6);  // the first step at once
    RunSeconds(0.5);
    EXPECT_NEAR(bar.fillAmount, 0.27f, 0.05f);

    // A second recompute takes the bar over; the first fill must not keep pushing it.
    prefs::playerLevelXp.Set(10);
    display->CheckLevel();
    // Sampled only after the recompute, so the earlier height does not count. A first fill still
    // running would climb towards 0.5 and show as a peak above 0.1.
    float highest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        engine_.Tick();
        highest = std::max(highest, bar.fillAmount);
    }
    EXPECT_NEAR(highest, 0.1f, 1e-5);
    EXPECT_NEAR(bar.fillAmount, 0.1f, 1e-5);
}

TEST_F(LevelDisplayTest, ExperienceIsFlushedAtOnce) {
    LevelInfo::increaseXp(75);
    LevelInfo::increaseXp(100);
    // The test itself never flushes, so the reopened store holds 75 + 100 only if increaseXp saved
    // it.
    EXPECT_EQ(Restart().GetInt("playerLevelXp"), 175);
}

TEST_F(LevelDisplayTest, HoldingSpaceAddsFiveAFrame) {
    auto keys = std::make_shared<engine::ScriptedInputSource>();
    engine::TouchInput::AddSource(keys);
    LevelInfo* display = Show(95);
    ASSERT_EQ(display->levelText->text, "1");

    // Held for three of the five frames run below, so the frames after the release must add
    // nothing: 95 + 15 = 110, which crosses into level 2.
    keys->Press("Space").Wait(3).Release("Space");
    engine_.RunFrames(5);
    EXPECT_EQ(prefs::playerLevelXp.Get(), 95 + 3 * 5);
    EXPECT_EQ(display->levelText->text, "2");
    EXPECT_EQ(Restart().GetInt("playerLevelXp"), 110);
    // The source was added through a static call, not through the fixture, so it is taken out by
    // hand before other tests run.
    engine::TouchInput::RemoveSource(keys);
}

TEST_F(LevelDisplayTest, AMissingTextIsReportedAndTheBarStillFills) {
    prefs::playerLevelXp.Set(150);
    LevelInfo* display = NewDisplay();
    display->levelText = nullptr;
    display->gameObject().SetActive(true);
    RunSeconds(1.0);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "levelText is not assigned"));
    EXPECT_EQ(display->currentlevel, 2);
    EXPECT_NEAR(display->levelBarImg->fillAmount, 0.25f, 1e-5);
}

}  // namespace
}  // namespace skirmish
