/*
 * Keeps a match report line for each enemy, told apart by score record. Every kill event passes
 * killer and victim to Note, which skips the player and adds or refreshes an enemy's line; Rows
 * then notes the enemies still standing and returns the player's fresh line followed by the stored
 * ones.
 */
#include "scenes/solo_combatants.h"

#include "combat/combat_ledger.h"
#include "combat/k_health.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace skirmish {

SoloCombatants::SoloCombatants(const CombatLedger& ledger) : ledger_(ledger) {
    // The callback holds this object's address, so the object must stay where it is while the
    // subscription lives.
    kills_ =
        GameManager::OnKillEvent().Subscribe([this](K_PlayerStats* killer, K_PlayerStats* victim) {
            Note(killer);
            Note(victim);
        });
}

CombatantReport CombatantLine(const K_PlayerStats& record, const CombatLedger& ledger,
                              std::string name) {
    // Reads through pS unchecked: callers make sure it is set.
    CombatantReport c;
    c.name = std::move(name);
    c.team = record._teamID;
    c.score = record.pS->score;
    c.kills = record.pS->kills;
    c.deaths = record.pS->deaths;
    c.capturePoints = record.pS->capturePoints;
    c.tally = ledger.Of(record);
    return c;
}

void SoloCombatants::Note(const K_PlayerStats* record) {
    // Only the enemies: the player's line is taken at the end.
    if (!record || !record->pS || record->gameObject().CompareTag("Player")) {
        return;
    }
    for (Seen& seen : enemies_) {
        if (seen.score == record->pS) {
            // The line is replaced whole but keeps its first name, so an enemy's number doesn't
            // change.
            seen.line = CombatantLine(*record, ledger_, seen.line.name);
            return;
        }
    }
    // The number counts enemies of all types together: after two others, a first "Rifleman"
    // becomes "Rifleman 3".
    const std::string name =
        record->gameObject().name() + " " + std::to_string(enemies_.size() + 1);
    enemies_.push_back({record->pS, CombatantLine(*record, ledger_, name)});
}

std::vector<CombatantReport> SoloCombatants::Rows(engine::Engine& engine,
                                                  const K_PlayerStats* player) {
    // Enemies still standing (bodies with health and a record) count too.
    for (K_Health* body : engine.FindObjectsOfType<K_Health>(true)) {
        const auto* record = body->gameObject().GetComponent<K_PlayerStats>();
        if (record && !body->isObject && record->_teamID != 1) {
            Note(record);
        }
    }
    std::vector<CombatantReport> rows;
    if (player && player->pS) {
        CombatantReport you =
            CombatantLine(*player, ledger_, player->_name.empty() ? "Player" : player->_name);
        you.isPlayer = true;
        rows.push_back(std::move(you));
    }
    for (const Seen& seen : enemies_) {
        rows.push_back(seen.line);
    }
    return rows;
}

}  // namespace skirmish
