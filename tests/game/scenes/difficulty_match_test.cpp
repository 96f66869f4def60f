// The difficulty reaches a whole match: a run forced to normal plays the match of the stored
// default, bit for bit, and an easy or hard one plays another.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "match/difficulty.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "progress/pref_keys.h"
#include "scenes/headless_match.h"
#include "scenes/match_templates.h"

namespace skirmish {
namespace {

// The event trace's hash of the first 45 s of one seeded team deathmatch.
std::string Play(std::optional<DifficultyLevel> forced) {
    engine::LogCapture log;
    engine::TemporaryPreferenceStore prefs;
    Difficulty::forcedForRun = forced;
    HeadlessMatchOptions options;
    options.mode = GameModeType::TDM;
    options.map = 0;
    options.seed = 5;
    options.frameLimit = 60 * 45;
    const HeadlessMatchResult result = RunHeadlessMatch(options, ShippedMatchAssets());
    Difficulty::forcedForRun.reset();
    EXPECT_EQ(prefs::BotDifficulty.Get(), 1) << "a forced level is never saved";
    return result.report ? result.report->eventHash : result.error;
}

TEST(DifficultyMatch, NormalIsTheShippedMatchAndTheOtherLevelsPlayAnother) {
    const std::string stored = Play(std::nullopt);
    EXPECT_EQ(Play(DifficultyLevel::normal), stored);
    const std::string easy = Play(DifficultyLevel::easy);
    EXPECT_NE(easy, stored);
    EXPECT_NE(Play(DifficultyLevel::hard), stored);
    EXPECT_NE(Play(DifficultyLevel::hard), easy);
}

}  // namespace
}  // namespace skirmish
