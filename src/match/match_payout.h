#pragma once

#include <optional>

#include "match/match_outcome.h"
#include "progress/grant.h"

namespace skirmish {

// The stored values the payout decides by: whether this win unlocks something new.
struct PayoutStoredState {
    int levelsCleared = 0;  // "uLevels" + map
    int zombieLevels = 0;   // "ZombieLevels"
};

// Reads the state the payout of `outcome` depends on from the current store.
PayoutStoredState ReadPayoutStoredState(const MatchOutcome& outcome);

// The end-of-match payout: the numbers the result screen shows, and the two grants that pay it.
struct MatchPayout {
    int baseXP = 0;  // 25 + 5 x kills + capture points on a win; 0 on a loss
    int levelXp = 0;
    int rankXp = 0;
    int reward = 0;                 // coins, at most 5000
    std::optional<int> starsShown;  // the star pictures the dialog lights; none on a loss
    // Experience, coins, stars, unlocks and the match statistics, all at once.
    Grant payment{"match payout"};
    // The same experience and coins again, for watching a rewarded video.
    Grant doubling{"doubled match payout"};
};

// The payout of a match: a pure rule of the outcome and the stored state it reads (no store,
// no engine), so the result screen and the headless runner pay exactly the same.
MatchPayout ComputeMatchPayout(const MatchOutcome& outcome, const PayoutStoredState& stored);

}  // namespace skirmish
