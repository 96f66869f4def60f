/*
 * Adds up the reports of single matches into totals per mode and prints them as aligned text or as
 * JSON. AddMatch only sums counts and seconds and collects the values the medians need; the
 * formatters work out the ratios at the end, so a long match weighs more than a short one in the
 * rates. Each formatter computes its figures itself through Share and Median, so a change to a
 * figure both print has to be made twice. Keep one BalanceFigures per mode, since AddMatch
 * overwrites the mode's name without comparing it.
 */
#include "app/balance_table.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace skirmish {

namespace {

// A whole of zero gives 0 instead of a division by zero, so an accuracy of 0 can also mean that no
// shot was fired.
double Share(double part, double whole) {
    return whole > 0 ? part / whole : 0.0;
}

// Takes a copy, so sorting leaves the caller's list in match order. An even count averages the two
// middle values: 4, 10, 20 and 30 give 15. An empty list gives 0, which is what the first-kill
// line shows when no match had a kill.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Rounds to the nearest multiple of the unit: 2/3 is 666.67 steps of 0.001, becomes 667 steps and
// comes back as about 0.667.
double Rounded(double v, double unit = 0.001) {
    return std::round(v / unit) * unit;
}

// The buffer cuts a line off at 511 characters. The arguments are not converted, so a std::string
// has to be passed as c_str().
std::string Format(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

void AddMatch(BalanceFigures& f, const nlohmann::json& report) {
    f.mode = report.value("mode", "");
    ++f.matches;
    f.finished += report.value("finished", false) ? 1 : 0;
    f.playerWins += report.value("playerWon", false) ? 1 : 0;
    const double seconds = report.value("gameSeconds", 0.0);
    f.gameSeconds += seconds;
    f.lengths.push_back(seconds);
    // The key may be there without a number; such a match adds nothing to the median rather than a
    // zero.
    if (report.contains("firstKillSeconds") && report["firstKillSeconds"].is_number()) {
        f.firstKillSeconds.push_back(report["firstKillSeconds"].get<double>());
    }
    // Unlike the fields above, which have defaults, these two must be present: at() throws when
    // one is missing, after the match has already been counted.
    const nlohmann::json& board = report.at("scoreboard");
    const nlohmann::json& breakdown = report.at("breakdown");
    // Row i of the scoreboard and entry i of the breakdown are taken as the same combatant, so
    // both lists must have the same order. Extra entries in the longer one are ignored.
    for (std::size_t i = 0; i < board.size() && i < breakdown.size(); ++i) {
        const nlohmann::json& row = board[i];
        const nlohmann::json& b = breakdown[i];
        const bool player = row.value("player", false);
        // Team 1 counts as the player's side. A row without a team reads as 0 and so falls among
        // the enemies.
        const bool mate = !player && row.value("team", 0) == 1;
        const int kills = row.value("kills", 0);
        const int deaths = row.value("deaths", 0);
        f.kills += kills;
        f.deaths += deaths;
        f.deathsSoonAfterRespawn += b.value("deathsWithin5sOfRespawn", 0);
        const int shots = b.value("shots", 0);
        const int hits = b.value("hits", 0);
        if (player) {
            f.playerKills += kills;
            f.playerDeaths += deaths;
            f.shotsPlayer += shots;
            f.hitsPlayer += hits;
            f.teamKills += kills;
        } else {
            // Teammates and enemies share these totals; the player's own time is left out.
            f.botAliveSeconds += b.value("aliveSeconds", 0.0);
            f.botIdleSeconds += b.value("idleSeconds", 0.0);
            f.botStuckSeconds += b.value("stuckSeconds", 0.0);
            f.botLongIdleSeconds += b.value("longIdleSeconds", 0.0);
            (mate ? f.shotsMates : f.shotsEnemies) += shots;
            (mate ? f.hitsMates : f.hitsEnemies) += hits;
            if (mate) {
                f.teammateKills += kills;
                f.teamKills += kills;
            }
        }
    }
}

std::string FormatBalanceTables(const std::vector<BalanceFigures>& modes) {
    std::string out;
    for (const BalanceFigures& f : modes) {
        out += Format("%s: %d matches, %d finished\n", f.mode.c_str(), f.matches, f.finished);
        out +=
            Format("  player wins              %5.1f %%\n", 100 * Share(f.playerWins, f.matches));
        // Deaths count as at least 1, so 7 kills without a death show as 7.00.
        out += Format("  player K/D               %5.2f (%g kills, %g deaths)\n",
                      Share(f.playerKills, std::max(1.0, f.playerDeaths)), f.playerKills,
                      f.playerDeaths);
        out += Format("  kills per minute         %5.2f\n", Share(f.kills, f.gameSeconds / 60.0));
        out += Format("  accuracy                 player %.2f, teammates %.2f, enemies %.2f\n",
                      Share(f.hitsPlayer, f.shotsPlayer), Share(f.hitsMates, f.shotsMates),
                      Share(f.hitsEnemies, f.shotsEnemies));
        out += Format("  teammates' kills         %5.1f %% of the player's side\n",
                      100 * Share(f.teammateKills, f.teamKills));
        out += Format("  deaths <= 5 s of respawn %5.1f %%\n",
                      100 * Share(f.deathsSoonAfterRespawn, f.deaths));
        out += Format("  bot time idle / stuck    %5.1f %% / %.1f %%\n",
                      100 * Share(f.botIdleSeconds, f.botAliveSeconds),
                      100 * Share(f.botStuckSeconds, f.botAliveSeconds));
        out += Format("  idle spells over 10 s    %5.1f %% of bot time, an enemy alive\n",
                      100 * Share(f.botLongIdleSeconds, f.botAliveSeconds));
        out += Format("  first kill (median)      %5.1f s\n", Median(f.firstKillSeconds));
        // Lost matches are the finished ones the player did not win, which relies on a won match
        // also being reported as finished.
        out += Format("  ended                    %d won, %d lost, %d unfinished; median %.0f s\n",
                      f.playerWins, f.finished - f.playerWins, f.matches - f.finished,
                      Median(f.lengths));
    }
    return out;
}

std::string FormatBalanceJson(const std::vector<BalanceFigures>& modes) {
    using nlohmann::ordered_json;
    // Made an array from the start, so no modes at all still prints as an empty list and not as
    // null.
    ordered_json list = ordered_json::array();
    for (const BalanceFigures& f : modes) {
        list.push_back({
            {"mode", f.mode},
            {"matches", f.matches},
            {"finished", f.finished},
            {"playerWinRate", Rounded(Share(f.playerWins, f.matches))},
            {"playerKills", f.playerKills},
            {"playerDeaths", f.playerDeaths},
            {"killsPerMinute", Rounded(Share(f.kills, f.gameSeconds / 60.0))},
            {"accuracy",
             {{"player", Rounded(Share(f.hitsPlayer, f.shotsPlayer))},
              {"teammates", Rounded(Share(f.hitsMates, f.shotsMates))},
              {"enemies", Rounded(Share(f.hitsEnemies, f.shotsEnemies))}}},
            {"teammatesShareOfTeamKills", Rounded(Share(f.teammateKills, f.teamKills))},
            {"deathsWithin5sOfRespawnShare", Rounded(Share(f.deathsSoonAfterRespawn, f.deaths))},
            {"botIdleShare", Rounded(Share(f.botIdleSeconds, f.botAliveSeconds))},
            {"botStuckShare", Rounded(Share(f.botStuckSeconds, f.botAliveSeconds))},
            {"botLongIdleShare", Rounded(Share(f.botLongIdleSeconds, f.botAliveSeconds))},
            {"medianFirstKillSeconds", Rounded(Median(f.firstKillSeconds), 0.01)},
            {"ended",
             {{"playerWon", f.playerWins},
              {"playerLost", f.finished - f.playerWins},
              {"unfinished", f.matches - f.finished}}},
            {"medianGameSeconds", Rounded(Median(f.lengths), 0.01)},
        });
    }
    return ordered_json{{"modes", list}}.dump(2) + "\n";
}

}  // namespace skirmish
