#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

// How long until the next daily reward: zero or negative when one is due.
struct DailyTimeSpan {
    std::int64_t ticks = 0;
    double TotalSeconds() const;
};

// The daily rewards: a list of rewards, one a day, claimed in order on the kit's own panel
// (DailyRewardsPanel). The kit keeps the day counter and the claim timer in the preference store
// under names of its own and tells the game which day was claimed (onClaimPrize, from 1); the
// game pays the reward.
//
// Counting days: a reward can be claimed once a period (24 hours unless set) has passed since
// the last claim; claimed within the period after that, it is the next day's (after the last
// day, day 1 again); claimed later, the streak starts again at day 1. The first claim of a new
// player is day 1, at once. All of it is measured in universal time on the calendar clock, so a
// time-zone change or a daylight-saving jump moves nothing. A last claim stored in the future
// (the clock was set back) or unreadable starts the period again from now, with a log line: the
// player then waits one period at most, keeps the streak, and is never paid early.
//
// A claim is written together with the game's payment: the kit stages its two keys, raises
// onClaimPrize (whose listener pays in one grant, committing them in the same transaction) and
// saves. A listener that cannot pay calls RefuseClaim, and the kit's keys go back as they were.
class DailyRewardsKit : public Component {
public:
    static constexpr std::string_view kLastDayKey = "DailyRewardsKitLastDay";
    static constexpr std::string_view kLastClaimKey = "DailyRewardsKitLastClaim";  // ticks

    // The newest scene's kit is the one the game talks to.
    static constexpr InstancePolicy instancePolicy = InstancePolicy::LastCreatedWins;
    static Ref<DailyRewardsKit>& instance();

    double periodHours = 24.0;
    Event<int> onClaimPrize;  // the claimed day, counted from 1
    // Raised after every claim, paid or refused, and when the period restarts: panels redraw.
    Event<> onChanged;

    void Awake() override;

    virtual int dayCount() const = 0;
    // What the panel shows for `day` (from 1).
    virtual std::string DayName(int day) const = 0;
    virtual std::string DayIcon(int day) const = 0;

    // The day the next claim pays (from 1), and the last one claimed (0: none yet).
    int NextDay();
    int LastClaimedDay() const;
    bool CanClaim();
    DailyTimeSpan TimeUntilNextReward();
    // "hh:mm:ss" of a span (hours may grow past two digits); negative spans read 00:00:00.
    static std::string FormatTimeSpan(const DailyTimeSpan& span);

    // The panel's claim: false (with a log line) when nothing is due or the claim was refused.
    bool ClaimPrize();
    // For an onClaimPrize listener that cannot pay: the claim is undone and `why` is kept for
    // the panel to show.
    void RefuseClaim(std::string why);
    const std::string& lastRefusal() const { return lastRefusal_; }

private:
    struct Reading {
        std::int64_t remainingTicks = 0;
        int nextDay = 1;
    };
    Reading Read();
    std::int64_t PeriodTicks() const;

    bool claiming_ = false;
    bool refused_ = false;
    std::string lastRefusal_;
};

// The kit over the game's own reward records: `Reward` has a `_name` and an icon `_sp`.
template <typename Reward>
class DailyRewards : public DailyRewardsKit {
public:
    std::vector<Reward> rewards;  // one a day, day 1 first

    // Day `day`'s reward (entry day - 1), or null for a day the list does not have.
    const Reward* GetReward(int day) const {
        return day >= 1 && day <= dayCount() ? &rewards[static_cast<std::size_t>(day - 1)]
                                             : nullptr;
    }
    static DailyRewards* Current() { return dynamic_cast<DailyRewards*>(instance().get()); }

    int dayCount() const override { return static_cast<int>(rewards.size()); }
    std::string DayName(int day) const override {
        const Reward* r = GetReward(day);
        return r ? r->_name : std::string();
    }
    std::string DayIcon(int day) const override {
        const Reward* r = GetReward(day);
        return r ? r->_sp : std::string();
    }
};

}  // namespace skirmish::engine
