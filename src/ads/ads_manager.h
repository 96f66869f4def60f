#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"

namespace skirmish {

// The run's ad service: the banner, interstitials between screens and the second network's
// video. One per run, kept across scene loads; a copy made when its scene loads again removes
// itself. Callers test instance() first; a missing or unloaded ad never holds up a screen. With
// no ads service on the platform (a headless match) it logs that once and shows nothing.
class AdsManager : public engine::Component {
public:
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::PersistentHolder;
    static engine::Ref<AdsManager>& instance();

    // The ad unit ids are settings of the scene; the local network fills any id that is not
    // empty, and the service's test ids with test ads.
    std::unique_ptr<engine::InterstitialAd> interstitial;
    std::string appId = "local/app";
    std::string BannerAdId = "local/banner";
    std::string InterstitialAdId = "local/interstitial";
    std::unique_ptr<engine::BannerView> bannerView;
    int BannerAdPosition = 0;  // the service's position code: 0 top, 1 bottom, ...
    bool bHasBanner = false;
    bool bShowBannerAtStart = false;
    std::string OrbisAdId;  // the second network's game id
    bool showTestAds = false;
    std::string testAppId = "test/app";
    std::string testBannerAdId = engine::AdService::kTestBannerId;
    std::string testInterstitialAdId = engine::AdService::kTestInterstitialId;

    void Awake() override;
    void Start() override;

    void ShowInter();
    void ShowOrbis();
    void ShowBanner();
    void CloseBanner();
    void ShowCB() {}
    void RequestBanner();
    void RequestInterstitial();

private:
    engine::AdService* Service();
    std::vector<engine::Subscription> interstitialSubs_;
    bool warnedNoService_ = false;
};

}  // namespace skirmish
