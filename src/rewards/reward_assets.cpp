/*
 * Turns the rewards JSON into a RewardAssets, the wheel first and the daily rewards after it.
 * LoadRewardAssets opens each section, ReadRewards walks its list and ReadReward fills one bundle
 * with its entries. A reader is finished only after its last field was read, and the checks on a
 * whole list run once that list is complete.
 */
#include "rewards/reward_assets.h"

#include "data/field_bounds.h"
#include "data/json_reader.h"

namespace skirmish {

namespace {

KV_Reward ReadReward(data::JsonReader& in) {
    KV_Reward reward;
    reward._name = in.RequireText("_name", data::kNameText);
    reward._sp = in.GetText("_sp", {}, data::kOptionalPictureText);
    for (data::JsonReader& item : in.Array("_rewards", kMaxRewardEntries, false)) {
        multiReward entry;
        entry.prefsValue = item.GetText("prefsValue", entry.prefsValue, data::kIdentifierText);
        entry.value = item.Get<int>("value", 0);
        entry.addValue = item.Get<bool>("addValue", true);
        item.Finish();
        reward._rewards.push_back(entry);
    }
    reward.priority = in.Get<int>("priority", 100);
    in.Finish();
    return reward;
}

std::vector<KV_Reward> ReadRewards(data::JsonReader& in, const std::string& field,
                                   std::size_t maxCount) {
    std::vector<KV_Reward> rewards;
    for (data::JsonReader& entry : in.Array(field, maxCount, true)) {
        rewards.push_back(ReadReward(entry));
    }
    return rewards;
}

}  // namespace

RewardAssets LoadRewardAssets(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    RewardAssets assets;
    data::JsonReader wheel = root.Object("spinWheel");
    // In hours, from 0.001 (3.6 seconds) to 8760 (365 days); the lower bound keeps the wait above
    // zero.
    assets.freeSpinHours = wheel.RequireInRange<float>("freeSpinHours", 0.001f, 24.0f * 365.0f);
    assets.spinWheel = ReadRewards(wheel, "prizes", kMaxWheelSectors);
    if (assets.spinWheel.size() < 2) {
        wheel.Fail("prizes",
                   "needs at least 2 sectors, got " + std::to_string(assets.spinWheel.size()));
    }
    bool drawable = false;
    for (const KV_Reward& prize : assets.spinWheel) {
        // One sector above 0 is enough: priorities 0, 0 and 5 pass, 0 and -1 do not. The wheel
        // lists a sector once per point of priority, so without one its draw list would be empty
        // and it would refuse to spin.
        drawable = drawable || prize.priority > 0;
    }
    if (!drawable) {
        wheel.Fail("prizes", "has no sector with a priority above 0, so none could be drawn");
    }
    wheel.Finish();
    data::JsonReader daily = root.Object("dailyRewards");
    assets.dailyRewardHours = daily.RequireInRange<float>("periodHours", 0.001f, 24.0f * 365.0f);
    assets.dailyRewards = ReadRewards(daily, "days", kMaxRewardDays);
    if (assets.dailyRewards.empty()) {
        daily.Fail("days", "needs at least one day");
    }
    daily.Finish();
    root.Finish();
    return assets;
}

}  // namespace skirmish
