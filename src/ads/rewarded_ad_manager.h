#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"

namespace skirmish {

// The rewarded-video contract of a scene. An offer's control calls ShowRewardedAd; the scene
// binds the grant to OnAdCompleted, which fires once per video the player watched to its end
// and never for one that failed, was missing or was closed early. The two halves never talk
// directly. One per scene that offers rewards; the newest is the instance.
class RewardedAdManager : public engine::Component {
public:
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::LastCreatedWins;
    static engine::Ref<RewardedAdManager>& _instance();

    std::unique_ptr<engine::RewardedAd> rewardedAd;
    std::string rewardedAdId = "local/rewarded";
    engine::Event<> OnAdCompleted;
    // The other two ends of a request, for screens that tell the player why nothing was paid:
    // a video closed before its end, and no video to show (failed to load or to show).
    engine::Event<> OnAdClosedEarly;
    engine::Event<> OnNoAd;
    engine::Ref<engine::GameObject> _noAdPanel;  // shown when no video is available
    // The reward panels' "no thanks" of the menu scene (build number 2), run when a video it
    // asked for is not there; bound by that scene.
    std::function<void()> _rewardPanelsNoThanks;

    // A grant bound by the scene, as an editor binds the event: it stays while this lives.
    void AddCompletedListener(std::function<void()> listener);
    void AddClosedEarlyListener(std::function<void()> listener);
    void AddNoAdListener(std::function<void()> listener);

    void Start() override;

    void ShowRewardedAd();
    void GiveReward();
    void AdSkipped();
    void NoAdAvailable();
    void CreateRewardedAd();
    // A rewarded ad for `adUnitId` with this manager's handlers, already loading. The scene's own
    // video is `rewardedAd`; this one belongs to the caller.
    std::unique_ptr<engine::RewardedAd> CreateAndLoadRewardedAd(const std::string& adUnitId);

private:
    std::unique_ptr<engine::RewardedAd> MakeAd(const std::string& adUnitId,
                                               std::vector<engine::Subscription>& subs);
    std::vector<engine::Subscription> adSubs_;
    bool earned_ = false;  // the video on screen has earned its reward
    std::vector<engine::Subscription> bound_;
    std::vector<std::vector<engine::Subscription>> callerSubs_;
};

}  // namespace skirmish
