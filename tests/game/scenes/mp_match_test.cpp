// Whole MP matches, played headless by the autopilot against the bots, each to the end its rule
// gives: every mode ends by its target or its clock, the winner agrees with the scoreboard, the
// store holds the match and its payout, and a healthy match prints no warning.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "data/game_mode_data.h"
#include "data/json_reader.h"
#include "data/wallet_data.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/headless_match.h"
#include "scenes/match_templates.h"

namespace skirmish {
namespace {

struct ModeCase {
    GameModeType mode;
    int map;
    int target;   // shortened so each match stays a test's length
    float clock;  // seconds
};

// The shipped modes with a smaller target and clock.
MatchSceneAssets Shortened(const ModeCase& c) {
    MatchSceneAssets assets = ShippedMatchAssets();
    auto modes = std::make_shared<GameModeSet>(LoadGameModes(data::AssetDir() / "modes.json"));
    GameModeData& data = (*modes)[static_cast<std::size_t>(c.mode)];
    data.KillsTarget = c.target;
    data.StartTimer = c.clock;
    assets.modes = modes;
    return assets;
}

const CombatantReport& Player(const MatchReport& r) {
    for (const CombatantReport& c : r.combatants) {
        if (c.isPlayer) {
            return c;
        }
    }
    ADD_FAILURE() << "no player in the report";
    return r.combatants.front();
}

class MpMatch : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MpMatch, EndsByItsRuleWithTheScoreboardsWinnerAndRecordsThePayout) {
    const ModeCase c = GetParam();
    engine::TemporaryPreferenceStore prefs;
    engine::LogCapture log;
    HeadlessMatchOptions options;
    options.mode = c.mode;
    options.map = c.map;
    options.seed = 11;
    const HeadlessMatchResult result = RunHeadlessMatch(options, Shortened(c));
    ASSERT_TRUE(result.report) << result.error;
    const MatchReport& r = *result.report;
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.combatants.size(), 10u);

    const bool timeUp = r.gameSeconds >= c.clock - 0.1;
    const CombatantReport& player = Player(r);
    if (c.mode == GameModeType::FreeForAll) {
        int best = 0;
        for (const CombatantReport& k : r.combatants) {
            best = std::max(best, k.kills);
        }
        EXPECT_TRUE(best >= c.target || timeUp) << best << " kills after " << r.gameSeconds;
        EXPECT_EQ(r.playerWon, player.kills == best);
    } else {
        const bool t1 = r.team1Score >= c.target;
        const bool t2 = r.team2Score >= c.target;
        EXPECT_TRUE(t1 || t2 || timeUp) << r.team1Score << ":" << r.team2Score;
        // The player's team is tested first, so both at the target is a win; at time-up only
        // strictly more wins.
        const bool expectWin = t1 || (!t2 && timeUp && r.team1Score > r.team2Score);
        EXPECT_EQ(r.playerWon, expectWin) << r.team1Score << ":" << r.team2Score;
        EXPECT_EQ(r.winner, r.playerWon ? "team 1" : "team 2");
    }

    const int baseXP = 25 + 5 * player.kills + player.capturePoints;
    EXPECT_EQ(r.coins, r.playerWon ? 2 * baseXP : 0);
    EXPECT_EQ(r.levelXp, r.playerWon ? baseXP + 75 : 75);
    auto& store = prefs.Reopen();  // what a next run would find
    EXPECT_EQ(store.GetInt("MPmatches", 0), 1);
    EXPECT_EQ(store.GetInt("MPwins", 0), r.playerWon ? 1 : 0);
    EXPECT_EQ(store.GetInt("MPkills", 0), player.kills);
    const WalletData wallet = LoadWalletData(data::AssetDir() / "wallet.json");
    EXPECT_EQ(store.GetInt("Coins", -1), wallet._CoinDefaultValue + r.coins);
    // The breakdown and the trace agree with the scoreboard: the player's shots and hits, and
    // one trace entry for every kill on the board.
    EXPECT_GT(player.tally.shots, 0);
    EXPECT_GT(player.tally.damageDealt, 0.0);
    int kills = 0;
    for (const CombatantReport& k : r.combatants) {
        kills += k.kills;
    }
    EXPECT_EQ(r.eventCounts.at("kill"), static_cast<std::size_t>(kills)) << FormatSummary(r);
    EXPECT_GT(r.eventCounts.at("shot"), 0u);
    EXPECT_GT(r.eventCounts.at("kill"), 0u);
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.message;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMpMode, MpMatch,
                         ::testing::Values(ModeCase{GameModeType::TDM, 0, 8, 120.0f},
                                           ModeCase{GameModeType::KnivesOnly, 1, 5, 120.0f},
                                           ModeCase{GameModeType::ShotgunOnly, 0, 6, 120.0f},
                                           ModeCase{GameModeType::FreeForAll, 1, 4, 120.0f},
                                           ModeCase{GameModeType::Domination, 0, 60, 120.0f}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return HeadlessModeName(info.param.mode);
                         });

}  // namespace
}  // namespace skirmish

namespace skirmish {
namespace {

// A short match's whole printed result, on a fresh store.
std::string PlayKnives(std::uint32_t seed) {
    engine::TemporaryPreferenceStore prefs;
    engine::LogCapture quiet;
    HeadlessMatchOptions options;
    options.mode = GameModeType::KnivesOnly;
    options.map = 1;
    options.seed = seed;
    const HeadlessMatchResult result =
        RunHeadlessMatch(options, Shortened({GameModeType::KnivesOnly, 1, 4, 90.0f}));
    return result.report ? FormatJson(*result.report) : result.error;
}

TEST(MatchReplay, TheSameSeedReplaysBitForBitAndAnotherSeedPlaysAnotherMatch) {
    const std::string first = PlayKnives(21);
    EXPECT_EQ(first, PlayKnives(21));
    const std::string other = PlayKnives(22);
    EXPECT_NE(first, other);
    const auto hash = [](const std::string& json) {
        return nlohmann::json::parse(json)["eventTrace"]["hash"].get<std::string>();
    };
    EXPECT_NE(hash(first), hash(other));
}

}  // namespace
}  // namespace skirmish
