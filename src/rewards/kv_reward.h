#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/grant.h"

namespace skirmish {

// One amount a reward writes into a stored key. "Coins" always goes through the wallet; the
// daily variant also pays "Crystals" through it (see RewardVariant).
struct multiReward {
    std::string prefsValue = "Coins";
    int value = 0;
    bool addValue = true;  // false: stores the base the last adding entry read, plus `value`
};

// A named bundle of amounts: a sector of the spin wheel, one day of the daily rewards.
struct KV_Reward {
    std::string _name;
    std::string _sp;  // icon: a sprite name, empty for none
    std::vector<multiReward> _rewards;
    int priority = 100;  // draw weight on the spin wheel; 0 or less: never drawn
};

// Who pays a reward decides how gems are paid: the daily rewards pay them through the wallet
// (its counters redraw), the spin wheel writes the gem key as it writes any other key.
enum class RewardVariant { Daily, SpinWheel };

// What paying a reward will do: one grant, and the "Prize KEY : VALUE" line of each entry.
struct RewardPayment {
    Grant grant;
    std::vector<std::string> logLines;
};

// Builds the payment of `reward` as the store holds now (`read` returns the stored integer of a
// key, 0 when missing). Entries are paid in order, each on top of what the entries before it
// left; the base an entry without addValue takes is the value the last adding entry read,
// whatever key that was (0 when none came before), so a bundle authored that way keeps paying
// what it always paid. Coins are added through the wallet whatever addValue says.
RewardPayment BuildRewardPayment(const KV_Reward& reward, RewardVariant variant,
                                 const std::function<int(std::string_view key)>& read);

// The payment for the store and wallet of the current engine.
RewardPayment BuildRewardPayment(const KV_Reward& reward, RewardVariant variant);

}  // namespace skirmish
