// A whole team deathmatch on autopilot: the player's own kills fill the streak bars, the
// autopilot calls what they buy, and every kill of the player and of its streaks is the
// player's on the scoreboard.
#include <gtest/gtest.h>

#include "data/game_mode_data.h"
#include "data/json_reader.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/headless_match.h"
#include "scenes/match_templates.h"

namespace skirmish {
namespace {

TEST(HeadlessStreaks, TheAutopilotEarnsAndCallsStreaksAndItsKillsAreThePlayers) {
    engine::TemporaryPreferenceStore prefs;
    engine::LogCapture log;
    MatchSceneAssets assets = ShippedMatchAssets();
    auto modes = std::make_shared<GameModeSet>(LoadGameModes(data::AssetDir() / "modes.json"));
    GameModeData& tdm = (*modes)[static_cast<std::size_t>(GameModeType::TDM)];
    tdm.StartTimer = 120.0f;  // two minutes of play keep the test short
    assets.modes = modes;
    HeadlessMatchOptions options;
    options.mode = GameModeType::TDM;
    options.map = 1;
    options.seed = 1;
    const HeadlessMatchResult result = RunHeadlessMatch(options, assets);
    ASSERT_TRUE(result.report) << result.error;
    const MatchReport& r = *result.report;
    ASSERT_TRUE(r.finished);

    const CombatantReport* player = nullptr;
    int team1Kills = 0;
    for (const CombatantReport& c : r.combatants) {
        player = c.isPlayer ? &c : player;
        team1Kills += c.team == 1 ? c.kills : 0;
    }
    ASSERT_NE(player, nullptr);
    // Three kills of its own buy the first streak; the streaks' kills count on its score too.
    EXPECT_GE(player->kills, 3);
    EXPECT_EQ(team1Kills, r.team1Score);
    EXPECT_GE(r.eventCounts.count("streak") ? r.eventCounts.at("streak") : 0u, 1u);
    EXPECT_GE(player->score, 100 * player->kills);  // every kill credited paid its 100
}

}  // namespace
}  // namespace skirmish
