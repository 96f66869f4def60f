#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace skirmish {

// The balance figures of many headless matches of one mode, from their --json reports: how
// often the player (the autopilot) wins, how the sides shoot, how soon deaths follow a
// respawn, how much of their time bots stand idle or stuck, and how the matches ended.
struct BalanceFigures {
    std::string mode;
    int matches = 0;
    int finished = 0;
    int playerWins = 0;
    double playerKills = 0;
    double playerDeaths = 0;
    double kills = 0;          // every combatant's
    double gameSeconds = 0;    // summed over the matches
    double teamKills = 0;      // the player's side, the player included
    double teammateKills = 0;  // the player's bot teammates'
    int shotsPlayer = 0, hitsPlayer = 0;
    int shotsMates = 0, hitsMates = 0;
    int shotsEnemies = 0, hitsEnemies = 0;
    double deaths = 0;
    double deathsSoonAfterRespawn = 0;
    double botAliveSeconds = 0, botIdleSeconds = 0, botStuckSeconds = 0, botLongIdleSeconds = 0;
    std::vector<double> firstKillSeconds;  // of the matches that had a kill
    std::vector<double> lengths;           // game seconds of each match
};

// Adds one match's report (the object --json prints) to the figures of its mode.
void AddMatch(BalanceFigures& figures, const nlohmann::json& report);

// One block of text per mode, and the same as one JSON object ({"modes": [...]}).
std::string FormatBalanceTables(const std::vector<BalanceFigures>& modes);
std::string FormatBalanceJson(const std::vector<BalanceFigures>& modes);

}  // namespace skirmish
