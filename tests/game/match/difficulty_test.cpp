// The bots' difficulty: the adaptive rule as a pure function, and the setting as the store keeps
// it (a forced level for the run, a damaged store value, the results the adaptive rule counts).
#include <gtest/gtest.h>

#include <string>

#include "match/difficulty.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

using Level = DifficultyLevel;

TEST(Difficulty, TheAdaptiveRuleMovesOnlyOnAFullEnoughWindowOutsideTheBand) {
    struct Case {
        Level level;
        std::string recent;  // before this result
        bool won;
        Level after;
        std::string recentAfter;
    };
    const Case cases[] = {
        // Too few results to judge, however one-sided.
        {Level::normal, "WWW", true, Level::normal, "WWWW"},
        {Level::normal, "LLL", false, Level::normal, "LLLL"},
        // Five results: above the band is harder, below it easier; a move starts afresh.
        {Level::normal, "WWWW", true, Level::hard, ""},
        {Level::normal, "LLLL", false, Level::easy, ""},
        {Level::hard, "LLLW", false, Level::normal, ""},
        // Inside the band (3 of 5, 3 of 6 wins) nothing moves.
        {Level::normal, "WLWL", true, Level::normal, "WLWLW"},
        {Level::normal, "WLWLW", false, Level::normal, "WLWLWL"},
        // At either end there is nowhere to go: the window rolls on, capped at its size.
        {Level::hard, "WWWWWWWW", true, Level::hard, "WWWWWWWW"},
        {Level::easy, "LLLLLLL", false, Level::easy, "LLLLLLLL"},
        // The window keeps the latest results: the old wins drop out and the losses decide.
        {Level::normal, "WWWLLLLL", false, Level::easy, ""},
        // Letters the rule never writes are dropped, not counted.
        {Level::normal, "xW?W", true, Level::normal, "WWW"},
    };
    for (const Case& c : cases) {
        const AdaptiveState after = AfterResult({c.level, c.recent}, c.won);
        EXPECT_EQ(after.level, c.after) << c.recent << (c.won ? " + W" : " + L");
        EXPECT_EQ(after.recent, c.recentAfter) << c.recent << (c.won ? " + W" : " + L");
    }
}

TEST(Difficulty, NamesEveryLevelBothWaysAndScalesOnlyAwayFromNormal) {
    for (const Level level : {Level::easy, Level::normal, Level::hard}) {
        EXPECT_EQ(DifficultyFromName(DifficultyName(level)), level);
    }
    EXPECT_FALSE(DifficultyFromName("Hard"));
    EXPECT_FALSE(DifficultyFromName(""));
    const DifficultyScale normal = ScaleOf(Level::normal);
    EXPECT_EQ(normal.accuracy, 1.0f);
    EXPECT_EQ(normal.reactionSeconds, 0.0f);
    EXPECT_EQ(normal.detectRange, 1.0f);
    const DifficultyScale easy = ScaleOf(Level::easy), hard = ScaleOf(Level::hard);
    EXPECT_LT(easy.accuracy, 1.0f);
    EXPECT_GT(hard.accuracy, 1.0f);
    EXPECT_GT(easy.reactionSeconds, 0.0f);
    EXPECT_LT(hard.reactionSeconds, 0.0f);
    EXPECT_LT(easy.detectRange, 1.0f);
    EXPECT_GT(hard.detectRange, 1.0f);
}

class StoredDifficulty : public ::testing::Test {
protected:
    ~StoredDifficulty() override { Difficulty::forcedForRun.reset(); }
    engine::TemporaryPreferenceStore prefs;
    engine::LogCapture log;
};

TEST_F(StoredDifficulty, AFreshStoreIsNormalAndADamagedValueReadsAsNormalSayingSo) {
    EXPECT_EQ(Difficulty::Current(), Level::normal);
    EXPECT_FALSE(Difficulty::Adaptive());
    EXPECT_EQ(Difficulty::Label(), "normal");
    Difficulty::Set(Level::hard);
    EXPECT_EQ(prefs::BotDifficulty.Get(), 2);
    EXPECT_EQ(Difficulty::Current(), Level::hard);

    prefs::BotDifficulty.Set(7);
    EXPECT_EQ(Difficulty::Current(), Level::normal);
    EXPECT_TRUE(log.Contains("BotDifficulty")) << "the warning names the key";
}

TEST_F(StoredDifficulty, TheAdaptiveRuleCountsResultsOnlyWhileOnAndNeverForAForcedRun) {
    Difficulty::RecordResult(true);
    EXPECT_EQ(prefs::BotDifficultyRecent.Get(), "") << "off: nothing is counted";

    Difficulty::SetAdaptive(true);
    EXPECT_EQ(Difficulty::Label(), "normal (adaptive)");
    for (int i = 0; i < 4; ++i) {
        Difficulty::RecordResult(true);
    }
    EXPECT_EQ(prefs::BotDifficultyRecent.Get(), "WWWW");
    Difficulty::forcedForRun = Level::easy;
    Difficulty::RecordResult(false);
    EXPECT_EQ(prefs::BotDifficultyRecent.Get(), "WWWW") << "a forced run is no player's result";
    EXPECT_EQ(prefs::BotDifficulty.Get(), 1) << "and the stored level stays";
    Difficulty::forcedForRun.reset();

    Difficulty::RecordResult(true);
    EXPECT_EQ(Difficulty::Current(), Level::hard);
    EXPECT_EQ(prefs::BotDifficultyRecent.Get(), "");
    EXPECT_EQ(Difficulty::Label(), "hard (adaptive)");

    // Turning the rule off and on again starts from no results.
    prefs::BotDifficultyRecent.Set("WWWW");
    Difficulty::SetAdaptive(true);
    EXPECT_EQ(prefs::BotDifficultyRecent.Get(), "");
}

}  // namespace
}  // namespace skirmish
