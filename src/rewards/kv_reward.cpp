#include "rewards/kv_reward.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/prefs/preference_store.h"
#include "progress/pref_keys.h"

namespace skirmish {

RewardPayment BuildRewardPayment(const KV_Reward& reward, RewardVariant variant,
                                 const std::function<int(std::string_view key)>& read) {
    RewardPayment payment{Grant("reward: " + reward._name), {}};
    // What each key holds after the entries so far: an entry reads what the ones before wrote.
    std::map<std::string, std::int64_t, std::less<>> values;
    const auto current = [&](const std::string& key) -> std::int64_t {
        const auto found = values.find(key);
        return found != values.end() ? found->second : read(key);
    };
    std::int64_t base = 0;
    for (const multiReward& entry : reward._rewards) {
        const std::string& key = entry.prefsValue;
        if (entry.addValue) {
            base = current(key);
        }
        const std::int64_t total = base + entry.value;
        if (key == prefs::Coins.key) {
            payment.grant.AddCoins(entry.value);
            values[key] = current(key) + entry.value;
        } else if (key == prefs::Crystals.key && variant == RewardVariant::Daily) {
            payment.grant.AddGems(entry.value);
            values[key] = current(key) + entry.value;
        } else if (key == prefs::Crystals.key && entry.addValue) {
            // The wheel writes gems as any other key (a missing balance reads 0), and the gem
            // counters still hear of it.
            payment.grant.Add(key, entry.value, 0, WalletEvent::Gems);
            values[key] = total;
        } else {
            // Set, not add: the value the player was shown is the value stored.
            payment.grant.Set(key, static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                       total, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max())));
            values[key] = total;
        }
        payment.logLines.push_back("Prize " + key + " : " + std::to_string(total));
    }
    return payment;
}

RewardPayment BuildRewardPayment(const KV_Reward& reward, RewardVariant variant) {
    return BuildRewardPayment(reward, variant, [](std::string_view key) {
        return engine::PreferenceStore::Current().GetInt(key, 0);
    });
}

}  // namespace skirmish
