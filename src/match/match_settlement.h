#pragma once

#include <optional>

#include "match/match_outcome.h"
#include "match/match_payout.h"
#include "platform/core/ref.h"

namespace skirmish {

class GameManager;

// The payout of the running match, paid once. The result screen pays when its end sequence
// reaches the payout; a headless run pays as soon as the game is over, with no screen to wait
// for. Whichever asks second gets the numbers of the first payment and pays nothing again. One
// per engine; a match is known by its hub, so the next match (a new hub) is paid afresh.
class MatchSettlement {
public:
    explicit MatchSettlement(engine::Engine& /*owner*/) {}

    // The settlement of the current engine.
    static MatchSettlement& Current();

    // Pays `outcome` as the payout of the match of `hub`, unless that match is paid already;
    // returns the payout that match was paid. The payout is one grant: saved whole or not at all.
    // Without a hub there is no match to remember, and nothing stops a second payment.
    const MatchPayout& Settle(GameManager* hub, const MatchOutcome& outcome);
    // The payout already paid for the match of `hub`, or null.
    const MatchPayout* SettledFor(const GameManager* hub) const;
    // Pays the match of `hub` its doubling (the same experience and coins again), once. False,
    // with a warning saying why, when that match is not paid yet or was doubled already.
    bool Double(GameManager* hub);

private:
    engine::Ref<GameManager> hub_;  // reads empty once that match's scene is gone
    MatchPayout payout_;
    bool doubled_ = false;
};

}  // namespace skirmish
