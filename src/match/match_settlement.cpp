/*
 * Pays a match's outcome once and remembers the hub it was paid for, so that repeated requests get
 * the stored payout back. Settle must come before Double, which applies the second grant of that
 * same stored payout.
 */
#include "match/match_settlement.h"

#include <string>

#include "match/difficulty.h"
#include "match/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {

MatchSettlement& MatchSettlement::Current() {
    return engine::Engine::Current().Facility<MatchSettlement>();
}

const MatchPayout* MatchSettlement::SettledFor(const GameManager* hub) const {
    // The null test comes first, because an empty hub_ would otherwise equal a null hub and count
    // as paid.
    return hub && hub_.get() == hub ? &payout_ : nullptr;
}

const MatchPayout& MatchSettlement::Settle(GameManager* hub, const MatchOutcome& outcome) {
    if (const MatchPayout* paid = SettledFor(hub)) {
        return *paid;
    }
    Difficulty::RecordResult(outcome.won);
    // The stored state is read before the grant is applied. Winning level 2 with 2 levels cleared
    // unlocks the next (2 < 3); read after payment, the count would be 3 and the win would look
    // like a replay.
    payout_ = ComputeMatchPayout(outcome, ReadPayoutStoredState(outcome));
    // Remembered before the grant is applied, so a refused payment also counts as settled.
    hub_ = hub;
    doubled_ = false;
    const GrantResult paid = payout_.payment.Apply();
    if (!paid) {
        // Only a missing wallet can refuse a payout (it has no charge): say what was not paid.
        engine::Log::Warning("match payout of " + std::to_string(payout_.reward) + " coins and " +
                             std::to_string(payout_.levelXp) +
                             " experience is not paid: " + paid.refusal);
    }
    return payout_;
}

bool MatchSettlement::Double(GameManager* hub) {
    if (!SettledFor(hub)) {
        engine::Log::Warning(
            "doubled payout: the match is not paid yet, so there is nothing to "
            "double");
        return false;
    }
    if (doubled_) {
        engine::Log::Warning(
            "doubled payout: this match was doubled already; the second reward "
            "pays nothing");
        return false;
    }
    // Set before applying, so a refused doubling is not tried again.
    doubled_ = true;
    const GrantResult paid = payout_.doubling.Apply();
    if (!paid) {
        engine::Log::Warning("doubled payout is not paid: " + paid.refusal);
    }
    return static_cast<bool>(paid);
}

}  // namespace skirmish
