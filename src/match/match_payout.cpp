#include "match/match_payout.h"

#include <algorithm>
#include <cstdint>

#include "platform/prefs/preference_store.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

constexpr int kLossXp = 75;
constexpr int kWinXpBonus = 75;
constexpr int kMaxReward = 5000;
constexpr int kAllStars = 3;

// The counters every finished match adds to, won or lost.
void AddStatistics(const MatchOutcome& o, Grant& grant) {
    auto add = [&grant](StatsPrefs stat, std::int64_t amount) {
        grant.Add(prefs::Stat(stat).key, amount);
    };
    if (IsMultiplayerMode(o.mode)) {
        add(StatsPrefs::MPkills, o.kills);
        add(StatsPrefs::MPheadshots, o.headshots);
        add(StatsPrefs::MPdeaths, o.deaths);
        add(StatsPrefs::MPmatches, 1);
        if (o.won) {
            add(StatsPrefs::MPwins, 1);
            add(StatsPrefs::MPwinstreak, 1);
        } else {
            grant.Set(prefs::Stat(StatsPrefs::MPwinstreak).key, 0);  // a loss ends the streak
        }
    } else {
        add(StatsPrefs::LvlKills, o.kills);
        add(StatsPrefs::LvlHeadshots, o.headshots);
        add(StatsPrefs::LvlMatches, 1);
        if (o.won) {
            add(StatsPrefs::LvlCleared, 1);
        }
    }
}

}  // namespace

PayoutStoredState ReadPayoutStoredState(const MatchOutcome& outcome) {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    PayoutStoredState stored;
    stored.levelsCleared = store.GetInt(prefs::uLevels(outcome.map), 0);
    stored.zombieLevels = prefs::ZombieLevels.Get();
    return stored;
}

MatchPayout ComputeMatchPayout(const MatchOutcome& o, const PayoutStoredState& stored) {
    MatchPayout payout;
    AddStatistics(o, payout.payment);
    if (!o.won) {
        payout.levelXp = kLossXp;
    } else {
        payout.baseXP = 25 + 5 * o.kills + o.capturePoints;
        payout.levelXp = payout.baseXP + kWinXpBonus;
        // Wide: a level index far past the campaign must still clamp, not wrap.
        std::int64_t earned = 0;
        switch (o.mode) {
            case GameModeType::Levels:
                earned = 20ll * o.level + 2ll * payout.baseXP + 100;
                payout.starsShown = o.stars;
                // A worse replay never takes stars away.
                payout.payment.RaiseTo(prefs::uStars(o.map, o.level), o.stars);
                // Only the first win of the newest level unlocks the next and counts a mission.
                if (stored.levelsCleared < o.level + 1) {
                    payout.payment.Add(prefs::TotalMissionsCompleted.key, 1);
                    payout.payment.Add(prefs::uLevels(o.map), 1);
                }
                break;
            case GameModeType::ZombieMode:
                earned = 20ll * o.level + 2ll * payout.baseXP + 100;
                payout.starsShown = kAllStars;
                if (stored.zombieLevels < o.level + 1) {
                    payout.payment.Add(prefs::ZombieLevels.key, 1);
                }
                break;
            default:
                payout.rankXp = payout.baseXP;
                earned = 2ll * payout.baseXP;
                payout.starsShown = kAllStars;
                break;
        }
        payout.reward = static_cast<int>(std::clamp<std::int64_t>(earned, 0, kMaxReward));
    }

    payout.payment.Add(prefs::playerLevelXp.key, payout.levelXp);
    if (payout.rankXp != 0) {
        payout.payment.Add(prefs::playerRankXp.key, payout.rankXp);
    }
    if (o.won) {
        payout.payment.AddCoins(payout.reward);
    }
    // The video doubles what the match paid in level experience and coins, nothing else (on a
    // loss: the loss's experience again, and no coins).
    payout.doubling.Add(prefs::playerLevelXp.key, payout.levelXp);
    payout.doubling.AddCoins(payout.reward);
    return payout;
}

}  // namespace skirmish
