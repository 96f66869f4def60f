/*
 * Requests, shows and replaces ads through the platform's ad service, which is looked up on each
 * use and may be null. Start initialises the service and makes the first requests; after that the
 * Show methods drive it, and closing an interstitial requests the next. One banner and one
 * interstitial are held at a time, each replaced by a new request.
 */
#include "ads/ads_manager.h"

#include "platform/ads/ad_platform.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace skirmish {

namespace {
using Service = engine::ClassWide<AdsManager>;
}  // namespace

engine::Ref<AdsManager>& AdsManager::instance() {
    return Service::instance();
}

// The first instance to claim the slot survives scene loads; a later one destroys its own object.
// Start can still run on that copy, so it checks instance() again before requesting anything.
void AdsManager::Awake() {
    if (Service::Claim(*this)) {
        engine().DontDestroyOnLoad(&gameObject());
    } else {
        engine().Destroy(&gameObject());
    }
}

// Returns null when the platform has no ads, so callers must test the result. The flag keeps
// repeated calls from logging the same line again.
engine::AdService* AdsManager::Service() {
    engine::AdService* service = engine().Facility<engine::AdPlatform>().service();
    if (service == nullptr && !warnedNoService_) {
        warnedNoService_ = true;
        engine::Log::Info("AdsManager: this platform has no ads service; no ad is shown");
    }
    return service;
}

void AdsManager::Start() {
    if (instance().get() != this) {
        return;  // the copy of a scene loaded again, on its way out
    }
    engine::AdService* service = Service();
    if (service == nullptr) {
        return;
    }
    service->Initialize([] {});
    if (bShowBannerAtStart) {
        RequestBanner();
    }
    RequestInterstitial();
    service->videoNetwork().Initialize(OrbisAdId, showTestAds);
}

// Shows only an ad that has finished loading. Otherwise this call shows nothing and requests an ad
// for a later call, which is also how ads resume after a failed load.
void AdsManager::ShowInter() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    RequestInterstitial();
}

void AdsManager::ShowOrbis() {
    if (engine::AdService* service = Service()) {
        service->videoNetwork().Show();
    }
}

void AdsManager::ShowBanner() {
    RequestBanner();
}

void AdsManager::CloseBanner() {
    bannerView.reset();
}

// bHasBanner gates every banner: while it is false, neither ShowBanner nor bShowBannerAtStart
// brings one up.
void AdsManager::RequestBanner() {
    if (!bHasBanner) {
        return;
    }
    engine::AdService* service = Service();
    if (service == nullptr) {
        return;
    }
    const std::string& id = showTestAds ? testBannerAdId : BannerAdId;
    // The banner made before goes first: two views at one position would leave the older one
    // on screen, out of CloseBanner's reach, for the rest of the run.
    bannerView.reset();
    bannerView = service->CreateBanner(id, engine::BannerPositionFromCode(BannerAdPosition));
    bannerView->Load();
}

void AdsManager::RequestInterstitial() {
    engine::AdService* service = Service();
    if (service == nullptr) {
        return;
    }
    const std::string& id = showTestAds ? testInterstitialAdId : InterstitialAdId;
    // Drops the previous ad's subscriptions before that ad is replaced, so the list holds only
    // those of the current one.
    interstitialSubs_.clear();
    interstitial = service->CreateInterstitial(id);
    engine::InterstitialAd& ad = *interstitial;
    interstitialSubs_.push_back(
        ad.OnAdLoaded.Subscribe([] { engine::Log::Info("HandleAdLoaded event received"); }));
    interstitialSubs_.push_back(ad.OnAdFailedToLoad.Subscribe([](const engine::AdError& error) {
        engine::Log::Info("HandleFailedToReceiveAd event received with message: " + error.message);
    }));
    interstitialSubs_.push_back(
        ad.OnAdOpening.Subscribe([] { engine::Log::Info("HandleAdOpened event received"); }));
    interstitialSubs_.push_back(ad.OnAdClosed.Subscribe([this] {
        engine::Log::Info("HandleAdClosed event received");
        RequestInterstitial();  // the next one is ready by the next screen change
    }));
    interstitialSubs_.push_back(ad.OnAdLeavingApplication.Subscribe(
        [] { engine::Log::Info("HandleAdLeavingApplication event received"); }));
    // Loading starts only after all handlers are attached, so an early result is not missed.
    ad.Load();
}

}  // namespace skirmish
