/*
 * Routes the ad requests raised by the match screen to the component that can show them, through
 * one subscription held from OnEnable to OnDisable. A request whose target is absent is dropped
 * without a message.
 */
#include "ads/match_ad_requests.h"

#include "ads/ads_manager.h"
#include "ads/rewarded_ad_manager.h"
#include "hud/ui_manager.h"

namespace skirmish {

void MatchAdRequests::OnEnable() {
    UiManager* screen = ui.get();
    if (screen == nullptr) {
        return;
    }
    requests_ = screen->adRequested.Subscribe([this](UiAd ad) {
        // Looked up at each request and not once at subscription, so an AdsManager that appears or
        // goes away in between is handled.
        AdsManager* ads = AdsManager::instance().get();
        switch (ad) {
            case UiAd::Interstitial:
                if (ads) {
                    ads->ShowInter();
                }
                break;
            case UiAd::SecondNetworkInterstitial:
                if (ads) {
                    ads->ShowOrbis();
                }
                break;
            case UiAd::Rewarded:
                if (RewardedAdManager* video = rewarded.get()) {
                    video->ShowRewardedAd();
                }
                break;
        }
    });
}

void MatchAdRequests::OnDisable() {
    // The handler captures `this`, so it must not stay subscribed after the component is gone.
    requests_.Reset();
}

}  // namespace skirmish
