#pragma once

#include <filesystem>
#include <vector>

#include "rewards/kv_reward.h"

namespace skirmish {

// The reward bundles the menus pay out (rewards.json): the spin wheel's sectors with the wait
// between free spins, and the daily rewards, one a day, with the wait between two claims.
struct RewardAssets {
    std::vector<KV_Reward> spinWheel;
    float freeSpinHours = 24.0f;
    std::vector<KV_Reward> dailyRewards;
    float dailyRewardHours = 24.0f;
};

inline constexpr std::size_t kMaxWheelSectors = 16;
inline constexpr std::size_t kMaxRewardDays = 31;
inline constexpr std::size_t kMaxRewardEntries = 8;

// Strict loading: a missing or misspelt field, an entry without a key, a wheel of fewer than 2
// sectors or none of which can be drawn, or an empty list of days fails with the file and path.
RewardAssets LoadRewardAssets(const std::filesystem::path& file);

}  // namespace skirmish
