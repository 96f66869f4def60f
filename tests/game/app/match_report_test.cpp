// The headless match's printed result.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/match_report.h"

namespace skirmish {
namespace {

// Builds one fixed report and checks both of its printed forms, the JSON by parsing it back and
// the summary by searching its text. The numbers are picked so that rounding and a combatant
// without shots show up in the output. Both tests share this builder, so changing a value here
// means changing their expectations too.
MatchReport TwoCombatants() {
    MatchReport r;
    r.mode = GameModeType::Domination;
    r.map = 1;
    r.seed = 9;
    r.finished = true;
    r.playerWon = true;
    r.winner = "team 1";
    r.team1Score = 60;
    r.team2Score = 41;
    // Has more decimals than the JSON keeps: 187.26666 is expected back as 187.27.
    r.gameSeconds = 187.26666;
    r.frames = 11236;
    CombatantReport player{.name = "Ace", .team = 1, .isPlayer = true, .score = 500, .kills = 5};
    player.tally.shots = 3;
    player.tally.hits = 2;
    player.tally.damageDealt = 1.0 / 3.0;
    // The tally stays at its defaults, so this bot has no shots and its accuracy would be a
    // division by zero.
    CombatantReport bot{.name = "Rook", .team = 2, .deaths = 5};
    r.combatants = {player, bot};
    r.coins = 140;
    r.store = "a fresh temporary store";
    r.eventHash = "00000000deadbeef";
    r.eventCount = 12;
    r.eventCounts = {{"kill", 5}, {"shot", 7}};
    return r;
}

TEST(MatchReport, JsonHoldsTheScoreboardTheBreakdownAndTheTraceHash) {
    const auto json = nlohmann::json::parse(FormatJson(TwoCombatants()));
    EXPECT_EQ(json["mode"], "domination");
    EXPECT_EQ(json["scoreUnit"], "capture points");
    EXPECT_EQ(json["winner"], "team 1");
    EXPECT_EQ(json["gameSeconds"], 187.27);
    ASSERT_EQ(json["scoreboard"].size(), 2u);
    EXPECT_EQ(json["scoreboard"][0]["name"], "Ace");
    EXPECT_EQ(json["scoreboard"][0]["player"], true);
    EXPECT_EQ(json["scoreboard"][1]["deaths"], 5);
    // Two hits from three shots are 0.666..., rounded to 0.67; the damage of 1/3 becomes 0.33 in
    // the same way.
    EXPECT_EQ(json["breakdown"][0]["accuracy"], 0.67);
    EXPECT_EQ(json["breakdown"][0]["damageDealt"], 0.33);
    EXPECT_EQ(json["breakdown"][1]["accuracy"], 0.0);  // no shots is no accuracy, not NaN
    EXPECT_EQ(json["payout"]["coins"], 140);
    EXPECT_EQ(json["eventTrace"]["hash"], "00000000deadbeef");
    EXPECT_EQ(json["eventTrace"]["counts"]["shot"], 7);
    // Two reports built apart must print the same text, so output can be compared between runs.
    EXPECT_EQ(FormatJson(TwoCombatants()), FormatJson(TwoCombatants()));
}

TEST(MatchReport, TheSummaryReadsLikeAResult) {
    const std::string text = FormatSummary(TwoCombatants());
    // Only fragments are searched for, which leaves spacing and column layout free to change.
    for (const char* part : {"domination on map 1, seed 9: finished", "Winner: team 1",
                             "team 1 60, team 2 41 capture points", "Ace", "(player)", "Rook",
                             "Payout: 140 coins", "hash 00000000deadbeef"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

}  // namespace
}  // namespace skirmish
