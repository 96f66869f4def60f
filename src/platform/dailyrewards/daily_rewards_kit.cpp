/*
 * Works out from two stored preferences, the last day and the moment of its claim, which reward
 * comes next and how long it has to wait. Read() does this afresh for NextDay, CanClaim,
 * TimeUntilNextReward and ClaimPrize, so no countdown is kept in memory. ClaimPrize stages the new
 * values, lets the onClaimPrize listeners pay or refuse, and then either saves or puts the former
 * values back.
 */
#include "platform/dailyrewards/daily_rewards_kit.h"

#include <cmath>
#include <cstdio>

#include "platform/core/calendar_clock.h"
#include "platform/core/calendar_period.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace skirmish::engine {

namespace {
using KitClass = ClassWide<DailyRewardsKit>;
}

double DailyTimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

Ref<DailyRewardsKit>& DailyRewardsKit::instance() {
    return KitClass::instance();
}

void DailyRewardsKit::Awake() {
    KitClass::Claim(*this);
}

std::int64_t DailyRewardsKit::PeriodTicks() const {
    // Rounded after the multiplication, so a fractional setting works: 0.5 hours is 1800 seconds'
    // worth of ticks.
    return std::llround(periodHours * 3600.0 * static_cast<double>(kTicksPerSecond));
}

int DailyRewardsKit::LastClaimedDay() const {
    const int day = PreferenceStore::Current().GetInt(kLastDayKey, 0);
    // A stored day the list no longer has counts as none: 9 with seven rewards reads as 0.
    return day >= 0 && day <= dayCount() ? day : 0;
}

DailyRewardsKit::Reading DailyRewardsKit::Read() {
    PreferenceStore& store = PreferenceStore::Current();
    const int count = dayCount();
    const int last = LastClaimedDay();
    // With seven rewards, last 3 gives 4 and last 7 wraps to 1.
    const int following = count > 0 && last < count ? last + 1 : 1;
    Reading reading;
    if (!store.HasKey(kLastClaimKey)) {
        return reading;  // never claimed: day 1 is due
    }
    const std::string text = store.GetString(kLastClaimKey);
    const std::int64_t period = PeriodTicks();
    const CalendarMoment now = CalendarClock::Now();
    const PeriodReading period1 = ReadPeriod(ParseTickText(text), now.utcTicks, period);
    if (period1.state == PeriodReading::State::Restarted) {
        Log::Warning("daily rewards: \"" + std::string(kLastClaimKey) + "\" holds '" + text +
                     "', " + (ParseTickText(text) ? "a moment in the future" : "not a moment") +
                     "; the wait for day " + std::to_string(following) + " starts again at " +
                     FormatCalendarMoment(now));
        // Even a plain query such as CanClaim can get here, write to the store and raise
        // onChanged. The moment is replaced before the event, so a listener that reads the kit
        // again does not meet the bad value.
        store.SetString(kLastClaimKey, TickText(now.utcTicks));
        store.Flush();
        onChanged.Invoke();
        reading.remainingTicks = period;
        reading.nextDay = following;
        return reading;
    }
    reading.remainingTicks = period1.remainingTicks;
    // Missed a whole period after the one that made the reward due: the streak starts again.
    reading.nextDay = period1.remainingTicks <= -period ? 1 : following;
    return reading;
}

int DailyRewardsKit::NextDay() {
    return Read().nextDay;
}

bool DailyRewardsKit::CanClaim() {
    return dayCount() > 0 && Read().remainingTicks <= 0;
}

DailyTimeSpan DailyRewardsKit::TimeUntilNextReward() {
    return {Read().remainingTicks};
}

std::string DailyRewardsKit::FormatTimeSpan(const DailyTimeSpan& span) {
    // Part seconds are dropped, so the text can show 00:00:00 just before the reward is due. 90061
    // seconds read 25:01:01.
    const long long s = span.ticks <= 0 ? 0 : static_cast<long long>(span.ticks / kTicksPerSecond);
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
    return text;
}

bool DailyRewardsKit::ClaimPrize() {
    // Stops a listener from starting a second claim inside the first.
    if (claiming_) {
        return false;
    }
    if (dayCount() == 0) {
        Log::Warning("daily rewards: the kit has no rewards to claim");
        return false;
    }
    const Reading reading = Read();
    if (reading.remainingTicks > 0) {
        Log::Info("daily rewards: nothing to claim for another " +
                  FormatTimeSpan({reading.remainingTicks}));
        return false;
    }
    PreferenceStore& store = PreferenceStore::Current();
    // Whether each key existed has to be noted before staging, since afterwards both do.
    const bool hadDay = store.HasKey(kLastDayKey), hadClaim = store.HasKey(kLastClaimKey);
    const int previousDay = store.GetInt(kLastDayKey, 0);
    const std::string previousClaim = store.GetString(kLastClaimKey);
    // Staged before the event, so that a listener's own save includes both keys.
    store.SetInt(kLastDayKey, reading.nextDay);
    store.SetString(kLastClaimKey, TickText(CalendarClock::Now().utcTicks));
    // RefuseClaim counts only while this is set, so a listener has to refuse before it returns; a
    // later refusal is just logged.
    claiming_ = true;
    refused_ = false;
    lastRefusal_.clear();
    onClaimPrize.Invoke(reading.nextDay);
    claiming_ = false;
    if (refused_) {
        // The store never deletes a key: a first claim puts back a moment that reads as "due
        // long ago", which is what no key at all means.
        store.SetInt(kLastDayKey, hadDay ? previousDay : 0);
        store.SetString(kLastClaimKey, hadClaim ? previousClaim : TickText(0));
        Log::Warning("daily rewards: the claim of day " + std::to_string(reading.nextDay) +
                     " was refused: " + lastRefusal_);
        onChanged.Invoke();
        return false;
    }
    store.Flush();  // nothing left when the listener's grant saved it all
    Log::Info("daily rewards: day " + std::to_string(reading.nextDay) + " claimed");
    onChanged.Invoke();
    return true;
}

// Only marks the claim; ClaimPrize does the undoing once the event returns. If several listeners
// refuse, the last reason is kept.
void DailyRewardsKit::RefuseClaim(std::string why) {
    if (!claiming_) {
        Log::Warning("daily rewards: RefuseClaim outside a claim does nothing (" + why + ")");
        return;
    }
    refused_ = true;
    lastRefusal_ = std::move(why);
}

}  // namespace skirmish::engine
