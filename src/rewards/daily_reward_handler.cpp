/*
 * Links the daily rewards kit to the game's payment and menu display. Connect finds the kit and
 * subscribes to its claim event; a claim then either pays through a grant or is turned back with
 * RefuseClaim. UpdateUI asks the kit for the remaining time and does nothing while there is no
 * kit.
 */
#include "rewards/daily_reward_handler.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/dailyrewards/daily_rewards_panel.h"

namespace skirmish {

void DailyRewardHandler::OnEnable() {
    Connect();
}

// The kit may be made after this component in the same scene: connect again before the first
// frame.
void DailyRewardHandler::Start() {
    Connect();
    UpdateUI();
}

void DailyRewardHandler::OnDisable() {
    // Ends the subscription, so claims are not handled here while disabled; the next OnEnable
    // subscribes again.
    claim_.Reset();
}

void DailyRewardHandler::Connect() {
    // OnEnable and Start both come here; a second subscription would run the payment twice for one
    // claim.
    if (claim_.connected()) {
        return;
    }
    _dailyrewards = DailyRewardsKit::Current();
    if (DailyRewardsKit* kit = _dailyrewards.get()) {
        claim_ = kit->onClaimPrize.Subscribe([this](int day) { OnClaimPrizeDailyRewards(day); });
    }
}

void DailyRewardHandler::UpdateUI() {
    DailyRewardsKit* kit = _dailyrewards.get();
    if (!kit) {
        return;
    }
    const engine::DailyTimeSpan span = kit->TimeUntilNextReward();
    // Zero or less time left means a reward is waiting; the countdown text is then left as it was.
    const bool due = span.TotalSeconds() <= 0.0;
    if (_available) {
        _available->SetActive(due);
    }
    if (!due && _timeText) {
        _timeText->text = DailyRewardsKit::FormatTimeSpan(span);
    }
}

void DailyRewardHandler::OnClaimPrizeDailyRewards(int day) {
    DailyRewardsKit* kit = _dailyrewards.get();
    const KV_Reward* reward = kit ? kit->GetReward(day) : nullptr;
    if (!reward) {
        const std::string why = "there is no reward for day " + std::to_string(day);
        engine::Log::Warning("daily rewards: " + why);
        if (kit) {
            kit->RefuseClaim(why);
        }
        return;
    }
    RewardPayment payment = BuildRewardPayment(*reward, RewardVariant::Daily);
    const GrantResult result = payment.grant.Apply();
    // kit cannot be null here, since a reward is only found through it.
    if (!result) {
        kit->RefuseClaim(result.refusal);
        return;
    }
    // Logged only after the grant went through, so the log lists no refused payment.
    for (const std::string& line : payment.logLines) {
        engine::Log::Info(line);
    }
}

void DailyRewardHandler::OpenDailyReward() {
    if (engine::DailyRewardsPanel* panel = engine::DailyRewardsPanel::instance().get()) {
        panel->ShowPanel();
    } else {
        engine::Log::Warning("daily rewards: the kit's panel is not in this scene");
    }
}

}  // namespace skirmish
