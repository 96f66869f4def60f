/*
 * Keeps two lists of slots that refer to the combatants' records and answers questions about them
 * by reading those records afresh. Filling has an order: SetSide creates the slots, Enter puts
 * records into them, and Announce tells the listeners once both are done, since neither of the
 * first two raises the event. Records, Totals and Player all go through Side, so an invalid side
 * gives them an empty list.
 */
#include "match/match_record.h"

#include <string>
#include <utility>

#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {

namespace {

// Sides count from 1 while the array counts from 0, so each access subtracts 1 after this check.
bool ValidSide(int side) {
    return side >= 1 && side <= MatchRecord::kSides;
}

}  // namespace

MatchRecord& MatchRecord::Current() {
    return engine::Engine::Current().Facility<MatchRecord>();
}

// Listeners are not told; they hear of a change only through Announce.
void MatchRecord::Clear() {
    for (auto& side : sides_) {
        side.clear();
    }
    hasSides_ = false;
}

void MatchRecord::SetSide(int side, std::size_t members) {
    if (!ValidSide(side)) {
        engine::Log::Warning("MatchRecord: there is no side " + std::to_string(side) +
                             " (sides are 1 and 2); its members are not recorded");
        return;
    }
    auto& slots = sides_[static_cast<std::size_t>(side - 1)];
    // Replaces the old slots entirely, so records must be entered again after each call.
    slots.assign(members, engine::Ref<K_PlayerStats>());
    hasSides_ = true;
}

void MatchRecord::Enter(int side, std::size_t slot, engine::Ref<K_PlayerStats> record) {
    // The side is checked first, because the slot test indexes the array with it: side 0 would
    // otherwise read before its start.
    if (!ValidSide(side) || slot >= sides_[static_cast<std::size_t>(side - 1)].size()) {
        engine::Log::Warning("MatchRecord: side " + std::to_string(side) + " has no slot " +
                             std::to_string(slot) + "; '" + (record ? record->_name : "nobody") +
                             "' is not counted");
        return;
    }
    sides_[static_cast<std::size_t>(side - 1)][slot] = std::move(record);
}

void MatchRecord::Announce() {
    sidesChanged_.Invoke();
}

bool MatchRecord::HasSides() const {
    return hasSides_;
}

const std::vector<engine::Ref<K_PlayerStats>>& MatchRecord::Side(int side) const {
    // Static, so that the reference returned for an invalid side stays valid after the call.
    static const std::vector<engine::Ref<K_PlayerStats>> kNone;
    return ValidSide(side) ? sides_[static_cast<std::size_t>(side - 1)] : kNone;
}

std::vector<K_PlayerStats*> MatchRecord::Records(int side) const {
    std::vector<K_PlayerStats*> present;
    for (const engine::Ref<K_PlayerStats>& slot : Side(side)) {
        // Empty slots are skipped, so a position in this list need not equal the slot number:
        // slots A, empty, B give A, B.
        if (K_PlayerStats* record = slot.get()) {
            present.push_back(record);
        }
    }
    return present;
}

std::vector<K_PlayerStats*> MatchRecord::AllRecords() const {
    std::vector<K_PlayerStats*> all = Records(1);
    const std::vector<K_PlayerStats*> second = Records(2);
    all.insert(all.end(), second.begin(), second.end());
    return all;
}

K_PlayerStats* MatchRecord::Player() const {
    const auto& first = Side(1);
    // front() on an empty vector is undefined, hence the check before slot 0 is read.
    return first.empty() ? nullptr : first.front().get();
}

TeamTotals MatchRecord::Totals(int side) const {
    TeamTotals totals;
    for (const K_PlayerStats* record : Records(side)) {
        if (!record->pS) {
            continue;  // a record whose score was taken away scores nothing
        }
        totals.score += record->pS->score;
        totals.kills += record->pS->kills;
        totals.deaths += record->pS->deaths;
        totals.capturePoints += record->pS->capturePoints;
    }
    return totals;
}

}  // namespace skirmish
