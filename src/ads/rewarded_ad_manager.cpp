/*
 * Keeps a rewarded video loading ahead of time, shows it on request and reports the outcome
 * through events. Start requests the first video; ShowRewardedAd plays it if it is ready, and
 * otherwise starts another load and reports that there is none. Closing a video starts the load of
 * the following one. `earned_` links the callbacks of one showing: cleared before Show, set when
 * the reward is earned, and read at close to tell an early exit from a full watch.
 */
#include "ads/rewarded_ad_manager.h"

#include "ads/ads_manager.h"
#include "platform/ads/ad_platform.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace skirmish {

namespace {
using Rewarded = engine::ClassWide<RewardedAdManager>;
constexpr int kRewardPanelsScene = 2;
}  // namespace

engine::Ref<RewardedAdManager>& RewardedAdManager::_instance() {
    return Rewarded::instance();
}

// `bound_` is not cleared when a new video is created, unlike `adSubs_`, so listeners added here
// carry over from one video to the next.
void RewardedAdManager::AddCompletedListener(std::function<void()> listener) {
    bound_.push_back(OnAdCompleted.Subscribe(std::move(listener)));
}

void RewardedAdManager::AddClosedEarlyListener(std::function<void()> listener) {
    bound_.push_back(OnAdClosedEarly.Subscribe(std::move(listener)));
}

void RewardedAdManager::AddNoAdListener(std::function<void()> listener) {
    bound_.push_back(OnNoAd.Subscribe(std::move(listener)));
}

void RewardedAdManager::Start() {
    Rewarded::Claim(*this);
    CreateRewardedAd();
}

void RewardedAdManager::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // Cleared before Show, so a reward earned on the previous video cannot make this one count
        // as watched when it closes.
        earned_ = false;
        rewardedAd->Show();
        engine::Log::Info("AdLoaded");
        return;
    }
    // Starts a fresh load for a later request, while the present one is answered at once as having
    // no video.
    CreateRewardedAd();
    // Calling an empty std::function throws, so an unbound handler is ruled out along with the
    // other scenes.
    if (engine().activeScene().buildIndex() == kRewardPanelsScene && _rewardPanelsNoThanks) {
        _rewardPanelsNoThanks();
    }
    NoAdAvailable();
    engine::Log::Info("NotLoaded");
}

// Raises the completion event directly, with no video involved and `earned_` left as it is.
void RewardedAdManager::GiveReward() {
    OnAdCompleted.Invoke();
}

void RewardedAdManager::AdSkipped() {
    engine::Log::Info("Ad Skipped");
}

// Serves both a request that finds no loaded video and a video that loaded but then failed to
// show.
void RewardedAdManager::NoAdAvailable() {
    engine::Log::Info("No Ad");
    OnNoAd.Invoke();
    if (engine::GameObject* panel = _noAdPanel.get()) {
        panel->SetActive(true);
    }
}

void RewardedAdManager::CreateRewardedAd() {
    engine::AdService* service = engine().Facility<engine::AdPlatform>().service();
    if (service == nullptr) {
        engine::Log::Info("RewardedAdManager: this platform has no ads service; no video loads");
        return;
    }
    // The test flag is the run's ad service's; a scene without one asks for its own id.
    const AdsManager* ads = AdsManager::instance().get();
    // The conditional mixes a temporary with a member, so its result is a new string, and binding
    // it to the reference keeps it alive until the function ends.
    const std::string& id =
        ads && ads->showTestAds ? std::string(engine::AdService::kTestRewardedId) : rewardedAdId;
    adSubs_.clear();
    rewardedAd = MakeAd(id, adSubs_);
}

std::unique_ptr<engine::RewardedAd> RewardedAdManager::CreateAndLoadRewardedAd(
    const std::string& adUnitId) {
    engine::AdService* service = engine().Facility<engine::AdPlatform>().service();
    if (service == nullptr) {
        return nullptr;
    }
    // Each caller's ad gets its own list of subscriptions, apart from `adSubs_`, so reloading the
    // scene's video does not detach its handlers.
    callerSubs_.emplace_back();
    return MakeAd(adUnitId, callerSubs_.back());
}

std::unique_ptr<engine::RewardedAd> RewardedAdManager::MakeAd(
    const std::string& adUnitId, std::vector<engine::Subscription>& subs) {
    // The service must exist here: both callers return early when it is null, and a new caller has
    // to do the same.
    engine::AdService& service = *engine().Facility<engine::AdPlatform>().service();
    std::unique_ptr<engine::RewardedAd> ad = service.CreateRewarded(adUnitId);
    ad->Load();
    subs.push_back(ad->OnAdLoaded.Subscribe([] { engine::Log::Info("HandleRewardedAdLoaded"); }));
    subs.push_back(ad->OnAdFailedToLoad.Subscribe([](const engine::AdError& error) {
        engine::Log::Info("HandleRewardedAdFailedToLoad: " + error.message);
    }));
    subs.push_back(ad->OnAdOpening.Subscribe([] {}));
    subs.push_back(ad->OnAdFailedToShow.Subscribe([this](const engine::AdError& error) {
        NoAdAvailable();
        engine::Log::Info("HandleRewardedAdFailedToShow: " + error.message);
    }));
    // The grant goes out when the reward is earned, without waiting for the close. The close
    // handler then finds `earned_` set and does not report an early exit.
    subs.push_back(ad->OnUserEarnedReward.Subscribe([this] {
        earned_ = true;
        OnAdCompleted.Invoke();
        engine::Log::Info("HandleUserEarnedReward");
    }));
    // The next video starts loading as soon as this one is left, watched or not.
    subs.push_back(ad->OnAdClosed.Subscribe([this] {
        if (!earned_) {
            OnAdClosedEarly.Invoke();
        }
        CreateRewardedAd();
    }));
    return ad;
}

}  // namespace skirmish
