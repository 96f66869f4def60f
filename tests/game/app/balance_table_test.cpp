// The balance figures of many matches, summed from their JSON reports.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/balance_table.h"

namespace skirmish {
namespace {

// A report as --json prints it, cut to what the figures read: the player and one teammate on
// team 1, one enemy on team 2.
nlohmann::json Report(bool won, int playerKills, int playerDeaths, int mateKills, double firstKill,
                      double seconds) {
    // The rows of scoreboard and breakdown belong together by position: player, teammate, enemy.
    // The player's breakdown has no time fields and the teammate's no longIdleSeconds, so the
    // figures also have to cope with missing keys.
    return {
        {"mode", "tdm"},
        {"finished", true},
        {"playerWon", won},
        {"gameSeconds", seconds},
        {"firstKillSeconds", firstKill},
        {"scoreboard",
         {{{"team", 1}, {"player", true}, {"kills", playerKills}, {"deaths", playerDeaths}},
          {{"team", 1}, {"player", false}, {"kills", mateKills}, {"deaths", 2}},
          {{"team", 2}, {"player", false}, {"kills", 3}, {"deaths", 4}}}},
        {"breakdown",
         {{{"shots", 10}, {"hits", 5}, {"deathsWithin5sOfRespawn", 1}},
          {{"shots", 10},
           {"hits", 2},
           {"aliveSeconds", 100.0},
           {"idleSeconds", 10.0},
           {"stuckSeconds", 0.0}},
          {{"shots", 20},
           {"hits", 10},
           {"aliveSeconds", 100.0},
           {"idleSeconds", 30.0},
           {"stuckSeconds", 20.0},
           {"longIdleSeconds", 12.0}}}},
    };
}

TEST(BalanceFigures, TwoMatchesSumUpByTheirSides) {
    BalanceFigures f;
    AddMatch(f, Report(true, 6, 2, 2, 8.0, 120.0));
    AddMatch(f, Report(false, 2, 2, 4, 12.0, 60.0));
    // The formatter takes a list of figures, one entry per mode, so a single set comes back as the
    // first.
    const nlohmann::json table = nlohmann::json::parse(FormatBalanceJson({f}))["modes"][0];
    EXPECT_EQ(table["mode"], "tdm");
    EXPECT_EQ(table["matches"], 2);
    EXPECT_DOUBLE_EQ(table["playerWinRate"].get<double>(), 0.5);
    EXPECT_EQ(table["playerKills"], 8);
    EXPECT_EQ(table["playerDeaths"], 4);
    // 8 + 6 + 6 kills in 3 minutes.
    EXPECT_NEAR(table["killsPerMinute"].get<double>(), 20.0 / 3.0, 1e-3);
    // Hits over shots, summed before dividing: the player has 10 of 20, the teammate 4 of 20 and
    // the enemy 20 of 40.
    EXPECT_DOUBLE_EQ(table["accuracy"]["player"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(table["accuracy"]["teammates"].get<double>(), 0.2);
    EXPECT_DOUBLE_EQ(table["accuracy"]["enemies"].get<double>(), 0.5);
    // Shares are rounded to three decimals: 6 / 14 is 0.42857.
    EXPECT_DOUBLE_EQ(table["teammatesShareOfTeamKills"].get<double>(), 0.429);     // 6 of 14
    // Deaths of both sides count: (2 + 2 + 4) in each match.
    EXPECT_DOUBLE_EQ(table["deathsWithin5sOfRespawnShare"].get<double>(), 0.125);  // 2 of 16
    // Only the bots' rows carry time: 200 alive and 10 + 30 idle seconds per match.
    EXPECT_DOUBLE_EQ(table["botIdleShare"].get<double>(), 0.2);                    // 80 of 400
    EXPECT_DOUBLE_EQ(table["botStuckShare"].get<double>(), 0.1);                   // 40 of 400
    EXPECT_DOUBLE_EQ(table["botLongIdleShare"].get<double>(), 0.06);               // 24 of 400
    // With two matches the median is the middle of 8 and 12.
    EXPECT_DOUBLE_EQ(table["medianFirstKillSeconds"].get<double>(), 10.0);
    // The report that was finished but not won is the one counted as lost.
    EXPECT_EQ(table["ended"]["playerLost"], 1);
    EXPECT_NE(FormatBalanceTables({f}).find("tdm: 2 matches, 2 finished"), std::string::npos);
}

}  // namespace
}  // namespace skirmish
