#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/ads/local_ad_creative.h"
#include "platform/ads/local_ad_settings.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

class Engine;
class LocalAdScreen;
struct LocalAdSlot;

// The desktop's ads service: no network is ever called. It serves the game's own cards,
// asynchronously: a load completes `loadSeconds` of real time later (the engine's clock, so a
// screenshot run is the same every time), and fills or fails as the settings say. A load that
// does not fill draws from the engine's cosmetic stream, so ads never change a match. Test ids
// always fill and their cards say "TEST AD"; an empty ad unit id fails to load.
class LocalAdNetwork : public AdService, public std::enable_shared_from_this<LocalAdNetwork> {
public:
    // One ad object made by the game, as the network saw it: tests read which ids were used.
    struct Request {
        std::string kind;  // "banner", "interstitial", "rewarded", "native", "video"
        std::string adUnitId;
    };

    // Makes the network, installs it as `engine`'s ads service, and puts its screen on a
    // persistent object of `engine`.
    static std::shared_ptr<LocalAdNetwork> Install(Engine& engine, LocalAdSettings settings,
                                                   std::vector<LocalAdCreative> creatives);

    LocalAdNetwork(LocalAdSettings settings, std::vector<LocalAdCreative> creatives);
    ~LocalAdNetwork() override;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId,
                                             BannerPosition position) override;
    std::unique_ptr<NativeAdLoader> CreateNativeLoader(const std::string& adUnitId) override;
    VideoAdNetwork& videoNetwork() override;

    // Runs the pending loads; called once a frame by the network's object.
    void Advance(double seconds);

    const LocalAdSettings& settings() const { return settings_; }
    // The latest ad objects made (up to a thousand), oldest first.
    const std::vector<Request>& requests() const { return requests_; }
    bool initialized() const { return initialized_; }
    // The screen the full-screen ads and banners are drawn on (none before Install).
    LocalAdScreen* screen() const;

    // For the ad objects: start a load on `slot`, and present what it loaded.
    void StartLoad(const std::shared_ptr<LocalAdSlot>& slot);
    bool Present(const std::shared_ptr<LocalAdSlot>& slot, std::function<void()> earned,
                 std::function<void()> closed);
    void ShowBanner(const std::shared_ptr<LocalAdSlot>& slot, BannerPosition position);
    void Record(std::string kind, const std::string& adUnitId);

private:
    class Video;
    void Finish(LocalAdSlot& slot);

    LocalAdSettings settings_;
    std::vector<LocalAdCreative> creatives_;
    std::vector<std::weak_ptr<LocalAdSlot>> loading_;
    std::vector<Request> requests_;
    std::unique_ptr<Video> video_;
    Engine* engine_ = nullptr;
    Ref<LocalAdScreen> screen_;
    std::size_t nextCreative_ = 0;
    bool initialized_ = false;
};

// Whether an ad unit id is one of the service's test ids.
bool IsTestAdUnit(const std::string& adUnitId);

}  // namespace skirmish::engine
