#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// Fills a panel of the scene with a native ad: its icon, "about this ad" mark, headline, call
// to action and advertiser. The panel stays hidden until an ad has loaded, and for good when
// none loads. A click on any of the five views is the ad's click.
class NativeAdManager : public engine::Component {
public:
    std::shared_ptr<engine::NativeAd> nativeAd;
    std::string NativeAdId = "local/native";
    engine::Ref<engine::GameObject> nativeAdPanel;
    engine::Ref<engine::Image> adIcon;
    engine::Ref<engine::Image> adChoices;
    engine::Ref<engine::Text> adHeadline;
    engine::Ref<engine::Text> adCallToAction;
    engine::Ref<engine::Text> adAdvertiser;

    void Awake() override;
    void Start() override;
    void RequestNativeAd();

private:
    void HandleNativeAdLoaded(std::shared_ptr<engine::NativeAd> ad);
    void RegisterView(engine::Component* view);

    std::unique_ptr<engine::NativeAdLoader> loader_;
    std::vector<engine::Subscription> subs_;
};

}  // namespace skirmish
