/*
 * Polls on each update until the chosen kind of ad has loaded, then shows it and goes idle.
 * `shown_` is set before the show call and never cleared, so an ad that fails to show is not tried
 * again.
 */
#include "ads/show_ad_when_ready.h"

#include "ads/ads_manager.h"
#include "ads/rewarded_ad_manager.h"

namespace skirmish {

void ShowAdWhenReady::Update() {
    if (shown_) {
        return;
    }
    if (kind == Kind::Interstitial) {
        AdsManager* ads = AdsManager::instance().get();
        if (ads && ads->interstitial && ads->interstitial->IsLoaded()) {
            shown_ = true;
            ads->ShowInter();
        }
        return;
    }
    RewardedAdManager* video = rewarded.get();
    if (video && video->rewardedAd && video->rewardedAd->IsLoaded()) {
        shown_ = true;
        video->ShowRewardedAd();
    }
}

}  // namespace skirmish
