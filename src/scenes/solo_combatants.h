#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/match_report.h"
#include "platform/core/event.h"

namespace skirmish {

namespace engine {
class Engine;
}

class CombatLedger;
class K_PlayerStats;
struct playerScore;

// One combatant's line of a match report: its score record and its tally in `ledger`.
CombatantReport CombatantLine(const K_PlayerStats& record, const CombatLedger& ledger,
                              std::string name);

// The scoreboard of a campaign or zombie match for its report. These modes keep no scoreboard
// rows: enemies come and go (the dead are removed), so each enemy's line is taken when it takes
// part in a kill, and the enemies still standing are added at the end. Enemies are named after
// their type and the order they were first seen in ("Rifleman 3").
class SoloCombatants {
public:
    explicit SoloCombatants(const CombatLedger& ledger);

    // The player's line, then every enemy's in the order first seen.
    std::vector<CombatantReport> Rows(engine::Engine& engine, const K_PlayerStats* player);

private:
    struct Seen {
        std::shared_ptr<playerScore> score;  // who it is; kept so the identity is not reused
        CombatantReport line;
    };
    void Note(const K_PlayerStats* record);

    const CombatLedger& ledger_;
    std::vector<Seen> enemies_;
    engine::Subscription kills_;
};

}  // namespace skirmish
