#pragma once

#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class OfferCountdown;

// What the rewarded-video offers pay, and the notices around them. The scene binds the paying
// operations to a completed video only (see RewardedVideoRequest), SkippedAd to a video closed
// early and NoAdAvailable to a request no video could answer, so nothing is paid for a video
// that was not watched to its end.
class RewardAdPanels : public engine::Component {
public:
    static constexpr int kFreeCoins = 1000;
    // The newest scene's panels are the ones a video reaches.
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::LastCreatedWins;
    static engine::Ref<RewardAdPanels>& _instance();

    engine::Ref<engine::GameObject> Reward;            // announces a granted reward
    engine::Ref<engine::Text> rewardText;              // optional: what Reward announces
    engine::Ref<engine::GameObject> Skipped;           // the video was skipped
    engine::Ref<engine::GameObject> Failed;            // there was no video
    engine::Ref<engine::GameObject> ExtraChancePanel;  // the second chance offer
    engine::Ref<OfferCountdown> TimerAnim;             // the offer's countdown

    void Start() override;

    void GetAChanceOnOut();
    void GiveChanceOnVideo();
    void NoThanks();
    void FreeSpin();
    void FreeCoinsAdd();
    void DoubleReward();
    void TrippleReward();
    void SkippedAd();
    void NoAdAvailable();

private:
    engine::Routine OfferChance();
    engine::Routine HideAfter(engine::GameObject* panel, float seconds);
    // Shows `panel` now and hides it `seconds` later; a panel shown again waits afresh.
    void ShowFor(const engine::Ref<engine::GameObject>& panel, float seconds);
    void HideLater(const engine::Ref<engine::GameObject>& panel, float seconds);
    void CloseChance();

    std::map<const engine::GameObject*, engine::RoutineHandle> hiding_;
};

}  // namespace skirmish
