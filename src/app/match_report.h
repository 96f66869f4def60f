#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/combat_tally.h"
#include "match/game_mode_type.h"

namespace skirmish {

// One combatant at the end of a match: the scoreboard's row and how the match went for it.
struct CombatantReport {
    std::string name;
    int team = 1;
    bool isPlayer = false;
    int score = 0;
    int kills = 0;
    int deaths = 0;
    int capturePoints = 0;
    CombatTally tally{};  // the breakdown
};

// Where one kill happened: the killer's and the victim's places on the ground (x, z), and when
// (seconds of play).
struct KillPlace {
    double seconds = 0.0;
    float killerX = 0.0f, killerZ = 0.0f;
    float victimX = 0.0f, victimZ = 0.0f;
};

// How the fighting flowed, for judging a map: asked for with --flow.
struct FlowReport {
    std::optional<double> firstKillSeconds;  // seconds of play before the first kill
    // Of the frames bots spent alive, the share they spent in the idle state (no target, nothing
    // to do), and the share alive and trying to move but standing still (stuck).
    double idleShare = 0.0;
    double stuckShare = 0.0;
    std::vector<KillPlace> killPlaces;  // in the order of the kills
};

// The result of one whole headless match, as the command line prints it.
struct MatchReport {
    GameModeType mode = GameModeType::TDM;
    int map = 0;
    std::optional<int> level;  // campaign and zombie matches
    std::uint32_t seed = 0;
    bool finished = false;  // the match reached its end rule (not a time limit of the run)
    bool playerWon = false;
    std::string winner;  // "team 1", "team 2", or in free-for-all the leader's name
    int team1Score = 0;  // kills, or capture points in domination
    int team2Score = 0;
    double gameSeconds = 0.0;
    std::optional<double> firstKillSeconds;  // from the start of play; empty with no kill
    std::int64_t frames = 0;
    std::vector<CombatantReport> combatants;  // scoreboard order: team 1, then team 2
    int coins = 0;                            // the payout, as the store gained it
    int levelXp = 0;
    int rankXp = 0;
    std::string store;  // "a fresh temporary store", or the folder named with --data-dir
    std::string eventHash;
    std::size_t eventCount = 0;
    std::map<std::string, std::size_t> eventCounts;
    std::optional<FlowReport> flow;  // printed only when asked for
};

// What a team's score counts in this mode: "capture points" in domination, else "kills".
std::string ScoreUnit(GameModeType mode);

// A readable summary: mode, map, winner, the scoreboard, duration and payout.
std::string FormatSummary(const MatchReport& report);
// One JSON object with the same facts, the per-combatant breakdown and the event trace's hash;
// the same report always gives the same bytes.
std::string FormatJson(const MatchReport& report);

}  // namespace skirmish
