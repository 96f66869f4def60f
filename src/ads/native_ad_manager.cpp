/*
 * Loads a native ad and copies its content into the views of a panel. Start looks for the
 * platform's ad service and, if there is one, requests an ad; the loader answers through the
 * subscriptions in `subs_`, and a successful answer fills the views and reveals the panel.
 * `nativeAd` holds the ad on show, and the click handlers read it at click time, so the buttons
 * are wired once even if later ads replace the first.
 */
#include "ads/native_ad_manager.h"

#include "ads/ads_manager.h"
#include "platform/ads/ad_platform.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {

void NativeAdManager::Awake() {
    if (engine::GameObject* panel = nativeAdPanel.get()) {
        panel->SetActive(false);
    }
}

void NativeAdManager::Start() {
    // Again: a scene assembled in code assigns the panel after the component was created.
    Awake();
    engine::AdService* service = engine().Facility<engine::AdPlatform>().service();
    if (service == nullptr) {
        engine::Log::Info(
            "NativeAdManager: this platform has no ads service; the panel stays "
            "hidden");
        return;
    }
    service->Initialize([] {});
    RequestNativeAd();
}

void NativeAdManager::RequestNativeAd() {
    engine::AdService* service = engine().Facility<engine::AdPlatform>().service();
    if (service == nullptr) {
        return;
    }
    const AdsManager* ads = AdsManager::instance().get();
    // The test id is used only when an AdsManager exists and has its test flag set; otherwise the
    // request goes out with the component's own `NativeAdId`.
    const std::string id =
        ads && ads->showTestAds ? std::string(engine::AdService::kTestNativeId) : NativeAdId;
    // Subscriptions to the previous loader are dropped before that loader is replaced, so a
    // repeated request leaves only the new loader's handlers in place.
    subs_.clear();
    loader_ = service->CreateNativeLoader(id);
    subs_.push_back(loader_->OnNativeAdLoaded.Subscribe(
        [this](std::shared_ptr<engine::NativeAd> ad) { HandleNativeAdLoaded(std::move(ad)); }));
    // A failure only logs. The panel keeps its state: hidden if nothing has loaded yet, or still
    // showing the earlier ad.
    subs_.push_back(loader_->OnAdFailedToLoad.Subscribe([](const engine::AdError& error) {
        engine::Log::Info("NativeAdManager: no native ad: " + error.message);
    }));
    // Comes after both subscriptions, so that an answer given during the call itself would still
    // be heard.
    loader_->Load();
}

void NativeAdManager::HandleNativeAdLoaded(std::shared_ptr<engine::NativeAd> ad) {
    // Has to be read before the move below fills `nativeAd`. It limits the wiring to the first ad,
    // because adding the listeners again would make one press count as several clicks.
    const bool first = !nativeAd;
    nativeAd = std::move(ad);
    const engine::NativeAdContent& content = nativeAd->content();
    if (adIcon) {
        adIcon->sprite = content.iconSprite;
    }
    if (adChoices) {
        adChoices->sprite = content.adChoicesSprite;
    }
    if (adHeadline) {
        adHeadline->text = content.headline;
    }
    if (adCallToAction) {
        adCallToAction->text = content.callToAction;
    }
    if (adAdvertiser) {
        adAdvertiser->text = content.advertiser;
    }
    if (first) {
        // The casts give image and text widgets one common pointer type for the list. An
        // unassigned view comes through as null, which RegisterView skips.
        for (engine::Component* view : {static_cast<engine::Component*>(adIcon.get()),
                                        static_cast<engine::Component*>(adChoices.get()),
                                        static_cast<engine::Component*>(adHeadline.get()),
                                        static_cast<engine::Component*>(adCallToAction.get()),
                                        static_cast<engine::Component*>(adAdvertiser.get())}) {
            RegisterView(view);
        }
    }
    if (engine::GameObject* panel = nativeAdPanel.get()) {
        panel->SetActive(true);
    }
}

// A registered view answers clicks for the ad shown at the time.
void NativeAdManager::RegisterView(engine::Component* view) {
    if (view == nullptr) {
        return;
    }
    // A button already on the object is reused and gains one more listener; one is added only
    // where none exists.
    auto* button = view->gameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        button = view->gameObject().AddComponent<engine::Button>();
    }
    button->AddListener([this] {
        if (nativeAd) {
            nativeAd->Click();
        }
    });
}

}  // namespace skirmish
