#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/dailyrewards/daily_rewards_kit.h"
#include "platform/ui/widgets.h"
#include "rewards/kv_reward.h"

namespace skirmish {

using DailyRewardsKit = engine::DailyRewards<KV_Reward>;

// The game's side of the daily rewards: pays the day the kit reports claimed (in one grant,
// which also commits the kit's record of the claim), shows the marker while a reward is due and
// the countdown otherwise, and opens the kit's panel from the menu.
class DailyRewardHandler : public engine::Component {
public:
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::GameObject> _available;
    engine::Ref<DailyRewardsKit> _dailyrewards;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override { UpdateUI(); }

    void UpdateUI();
    void OnClaimPrizeDailyRewards(int day);
    void OpenDailyReward();

private:
    void Connect();
    engine::Subscription claim_;
};

}  // namespace skirmish
