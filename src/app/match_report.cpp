/*
 * Turns a finished MatchReport into text, either a table for people or JSON for programs. Both
 * forms are built from the report alone and change nothing in it, and they share the mode names
 * and ScoreUnit(), so they label a match alike. The table leaves out the team scores in
 * free-for-all and the per-combatant tallies, while the JSON carries both and adds the flow
 * section when the report has one.
 */
#include "app/match_report.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/command_line.h"

namespace skirmish {

namespace {

// Two decimals are all a reader needs, and they keep the JSON free of float noise.
double Rounded(double value) {
    // Scales, rounds to a whole number and scales back: 0.666 becomes 66.6, then 67, then 0.67.
    // Halves round away from zero.
    return std::round(value * 100.0) / 100.0;
}

// The values go through C varargs, so strings must be passed as c_str() and each type must match
// its format. One call yields at most 255 characters; longer text is cut there.
std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

}  // namespace

std::string ScoreUnit(GameModeType mode) {
    return mode == GameModeType::Domination ? "capture points" : "kills";
}

std::string FormatSummary(const MatchReport& r) {
    std::string out;
    // Starts with its own space, so the line reads the same with or without a level.
    const std::string level = r.level ? " level " + std::to_string(*r.level) : "";
    // The frame count is cast because %lld expects a long long, which std::int64_t need not be.
    out += Format("Match: %s%s on map %d, seed %u: %s after %.1f s of game time (%lld frames)\n",
                  HeadlessModeName(r.mode).c_str(), level.c_str(), r.map, r.seed,
                  r.finished ? "finished" : "NOT finished", r.gameSeconds,
                  static_cast<long long>(r.frames));
    // Free-for-all is the one mode printed without team totals; its winner is a single combatant.
    const bool teams = r.mode != GameModeType::FreeForAll;
    if (teams) {
        out += Format("Winner: %s (the player %s): team 1 %d, team 2 %d %s\n", r.winner.c_str(),
                      r.playerWon ? "won" : "lost", r.team1Score, r.team2Score,
                      ScoreUnit(r.mode).c_str());
    } else {
        out +=
            Format("Winner: %s (the player %s)\n", r.winner.c_str(), r.playerWon ? "won" : "lost");
    }
    // These column widths must match those of the rows below, or the headings drift away from
    // their numbers. A name shorter than 18 characters is padded on the right; a longer one pushes
    // its row's columns along.
    out += Format("  %-18s %4s %6s %6s %6s %8s\n", "name", "team", "score", "kills", "deaths",
                  "captures");
    for (const CombatantReport& c : r.combatants) {
        out += Format("  %-18s %4d %6d %6d %6d %8d%s\n", c.name.c_str(), c.team, c.score, c.kills,
                      c.deaths, c.capturePoints, c.isPlayer ? "  (player)" : "");
    }
    out += Format("Payout: %d coins, %d level experience, %d rank experience\n", r.coins, r.levelXp,
                  r.rankXp);
    // Joined directly rather than through Format(), so a long folder path is not cut by the
    // buffer.
    out += "Store: " + r.store + "\n";
    out += Format("Event trace: %zu entries, hash %s\n", r.eventCount, r.eventHash.c_str());
    return out;
}

std::string FormatJson(const MatchReport& r) {
    using nlohmann::ordered_json;
    // Made arrays explicitly: a default-made JSON value is null, so a report without combatants
    // would print null instead of []. ordered_json keeps keys in the order they are added here.
    ordered_json scoreboard = ordered_json::array();
    ordered_json breakdown = ordered_json::array();
    for (const CombatantReport& c : r.combatants) {
        // One pass fills both lists, so entry i of the scoreboard and entry i of the breakdown
        // describe the same combatant. The name is repeated in both so that each can be read
        // alone.
        scoreboard.push_back({{"name", c.name},
                              {"team", c.team},
                              {"player", c.isPlayer},
                              {"score", c.score},
                              {"kills", c.kills},
                              {"deaths", c.deaths},
                              {"capturePoints", c.capturePoints}});
        const CombatTally& t = c.tally;
        breakdown.push_back({{"name", c.name},
                             {"shots", t.shots},
                             {"hits", t.hits},
                             {"accuracy", Rounded(t.accuracy())},
                             {"headshots", t.headshots},
                             {"damageDealt", Rounded(t.damageDealt)},
                             {"damageTaken", Rounded(t.damageTaken)},
                             {"grenadesThrown", t.grenadesThrown},
                             {"deathsWithin5sOfRespawn", t.deathsSoonAfterRespawn},
                             {"aliveSeconds", Rounded(t.aliveSeconds)},
                             {"idleSeconds", Rounded(t.idleSeconds)},
                             {"stuckSeconds", Rounded(t.stuckSeconds)},
                             {"longIdleSeconds", Rounded(t.longIdleSeconds)}});
    }
    // An object from the start, so a match without events gives {} and not null. The kinds come
    // out sorted, since they are read from a std::map.
    ordered_json counts = ordered_json::object();
    for (const auto& [kind, count] : r.eventCounts) {
        counts[kind] = count;
    }
    // A missing level or first kill is written as null, so the keys are present in every report
    // and a reader can tell "none" from 0.
    ordered_json json = {
        {"mode", HeadlessModeName(r.mode)},
        {"map", r.map},
        {"level", r.level ? ordered_json(*r.level) : ordered_json(nullptr)},
        {"seed", r.seed},
        {"finished", r.finished},
        {"winner", r.winner},
        {"playerWon", r.playerWon},
        {"scoreUnit", ScoreUnit(r.mode)},
        {"team1Score", r.team1Score},
        {"team2Score", r.team2Score},
        {"gameSeconds", Rounded(r.gameSeconds)},
        {"firstKillSeconds",
         r.firstKillSeconds ? ordered_json(Rounded(*r.firstKillSeconds)) : ordered_json(nullptr)},
        {"frames", r.frames},
        {"scoreboard", scoreboard},
        {"breakdown", breakdown},
        {"payout", {{"coins", r.coins}, {"levelXp", r.levelXp}, {"rankXp", r.rankXp}}},
        {"store", r.store},
        {"eventTrace", {{"hash", r.eventHash}, {"entries", r.eventCount}, {"counts", counts}}},
    };
    // Unlike the optional values above, this whole key is left out when no flow was collected.
    if (r.flow) {
        ordered_json places = ordered_json::array();
        for (const KillPlace& k : r.flow->killPlaces) {
            // Places are two-number arrays in the order x, z: the library builds an array here
            // because the inner lists hold plain numbers, not key and value pairs.
            places.push_back({{"seconds", Rounded(k.seconds)},
                              {"killer", {Rounded(k.killerX), Rounded(k.killerZ)}},
                              {"victim", {Rounded(k.victimX), Rounded(k.victimZ)}}});
        }
        json["flow"] = {
            {"firstKillSeconds", r.flow->firstKillSeconds
                                     ? ordered_json(Rounded(*r.flow->firstKillSeconds))
                                     : ordered_json(nullptr)},
            {"botIdleShare", Rounded(r.flow->idleShare)},
            {"botStuckShare", Rounded(r.flow->stuckShare)},
            {"killPlaces", places},
        };
    }
    // Indents by two spaces and ends with a newline. The library throws if a string, such as a
    // combatant's name, is not valid UTF-8.
    return json.dump(2) + "\n";
}

}  // namespace skirmish
