#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Engine;
}

class K_PlayerStats;

// One side's sums over its members' score records.
struct TeamTotals {
    int score = 0;
    int kills = 0;
    int deaths = 0;
    int capturePoints = 0;
};

// Who plays the running match, side by side and slot by slot, with nothing of the screen in it:
// the mode rules count their end conditions here, and the scoreboard, the podium and the match
// report draw from it. A side is one of the team manager's two arrays (1: `_team1`, whose slot 0
// is the player; 2: `_team2`); in free-for-all everybody has a team number of their own, but the
// ten combatants still fill the two sides.
//
// A side has as many slots as its array has entries, and a slot holds the record its combatant
// plays under (the roster record, whose score record the combatant's body shares), or nothing
// when that entry has no record. Scores are not copied: every read sees the live score records.
//
// Facility of the engine that runs the match (`MatchRecord::Current()`), so two matches in one
// process share nothing; the team manager clears it when it wakes and fills it once it has
// handed out the roster records.
class MatchRecord {
public:
    static constexpr int kSides = 2;

    explicit MatchRecord(engine::Engine& /*owner*/) {}
    // The record of the current engine's match.
    static MatchRecord& Current();

    // Forgets every side: a new match begins with nobody in it.
    void Clear();
    // Gives `side` (1 or 2) `members` empty slots, dropping what it held. Other sides: ignored,
    // with a warning naming the side.
    void SetSide(int side, std::size_t members);
    // Puts `record` in a slot of `side`. A slot outside the side is refused with a warning.
    void Enter(int side, std::size_t slot, engine::Ref<K_PlayerStats> record);
    // Tells the listeners that the sides have been filled (the scoreboard relinks its rows).
    void Announce();

    // True once any side has been given slots.
    bool HasSides() const;
    // The slots of `side`, in slot order; empty for a side outside 1-2.
    const std::vector<engine::Ref<K_PlayerStats>>& Side(int side) const;
    // The records of `side` that are present, in slot order.
    std::vector<K_PlayerStats*> Records(int side) const;
    // Every present record: side 1 in slot order, then side 2.
    std::vector<K_PlayerStats*> AllRecords() const;
    // Slot 0 of side 1, the player's; null when it holds nothing.
    K_PlayerStats* Player() const;
    TeamTotals Totals(int side) const;

    // Raised by Announce: the sides have new members.
    engine::Event<>& OnSidesChanged() { return sidesChanged_; }

private:
    std::array<std::vector<engine::Ref<K_PlayerStats>>, kSides> sides_;
    bool hasSides_ = false;
    engine::Event<> sidesChanged_;
};

}  // namespace skirmish
