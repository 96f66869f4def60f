// The headless match runner's own plumbing, with stand-in combatants that never fight: the
// clock ends the match, the end screens are played through and the store is written.
#include <gtest/gtest.h>

#include "data/game_mode_data.h"
#include "data/json_reader.h"
#include "match/k_player_stats.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/headless_match.h"
#include "scenes/player_template.h"

namespace skirmish {
namespace {

MatchSceneAssets QuietMatch(float clockSeconds) {
    MatchSceneAssets assets;
    auto modes = std::make_shared<GameModeSet>(LoadGameModes(data::AssetDir() / "modes.json"));
    for (GameModeData& mode : *modes) {
        mode.StartTimer = clockSeconds;
    }
    assets.modes = modes;
    assets.soldier = {"StandInBot",
                      [](engine::GameObject& root) { root.AddComponent<K_PlayerStats>(); }};
    assets.player = [](engine::Scene& scene) { return BuildPlayer(scene); };
    return assets;
}

TEST(HeadlessMatch, AMatchNobodyWinsEndsOnTheClockAndIsRecordedAsALoss) {
    engine::LogCapture log;  // the stand-ins have no spawner to be placed by
    engine::TemporaryPreferenceStore prefs;
    HeadlessMatchOptions options;
    options.mode = GameModeType::TDM;
    options.map = 0;
    const HeadlessMatchResult result = RunHeadlessMatch(options, QuietMatch(20.0f));
    ASSERT_TRUE(result.report) << result.error;
    const MatchReport& r = *result.report;
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.playerWon);  // a draw at time-up is a loss
    EXPECT_EQ(r.winner, "team 2");
    EXPECT_NEAR(r.gameSeconds, 20.0, 0.1);  // from the start signal to the game over
    ASSERT_EQ(r.combatants.size(), 10u);
    EXPECT_TRUE(r.combatants[0].isPlayer);
    EXPECT_EQ(r.levelXp, 75);
    EXPECT_EQ(r.coins, 0);
    EXPECT_EQ(prefs.store().GetInt("MPmatches", 0), 1);
}

TEST(HeadlessMatch, TheSameSeedDrawsTheSameMapAndRosterAndAnotherSeedMayNot) {
    engine::LogCapture log;
    auto play = [](std::uint32_t seed) {
        engine::TemporaryPreferenceStore prefs;
        HeadlessMatchOptions options;
        options.mode = GameModeType::FreeForAll;
        options.seed = seed;
        return FormatJson(*RunHeadlessMatch(options, QuietMatch(5.0f)).report);
    };
    const std::string first = play(3);
    EXPECT_EQ(first, play(3));
    EXPECT_NE(first, play(4));
}

TEST(HeadlessMatch, AMapThatDoesNotShipIsRefusedByNumber) {
    engine::TemporaryPreferenceStore prefs;
    HeadlessMatchOptions options;
    options.map = 99;
    const HeadlessMatchResult result = RunHeadlessMatch(options, QuietMatch(5.0f));
    EXPECT_FALSE(result.report);
    EXPECT_NE(result.error.find("--map 99"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace skirmish
