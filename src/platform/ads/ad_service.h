#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/event.h"

namespace skirmish::engine {

// The ad facilities a port fills in: an ads service with banner, interstitial, rewarded and
// native ad objects, and a second network that plays video interstitials. Everything here is
// asynchronous: Load returns at once and the object's events say later how it went, on the
// game's thread, so no screen ever waits on an ad. An object that is destroyed stops hearing
// about its load; the service never calls into a destroyed object.
//
// The desktop's back end is LocalAdNetwork; an Android port puts the phone's SDKs behind the
// same classes.

// What a failed load or show says, as the network words it ("No fill", "Network error").
struct AdError {
    std::string message;
};

// The ads service's banner position codes, as a scene stores them.
enum class BannerPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};
// The code read from a scene; an unknown one is the bottom edge (with a warning naming it).
BannerPosition BannerPositionFromCode(int code);

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded ad full screen (OnAdOpening, later OnAdClosed); does nothing otherwise.
    virtual void Show() = 0;

    Event<> OnAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Plays a loaded video. OnUserEarnedReward comes only when it ran to its end; OnAdClosed
    // comes in any case once the player leaves it. A video that cannot play raises
    // OnAdFailedToShow instead.
    virtual void Show() = 0;

    Event<> OnAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<const AdError&> OnAdFailedToShow;
    Event<> OnUserEarnedReward;
    Event<> OnAdClosed;
};

// A banner: shown at its position from the moment it has loaded until it is destroyed.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual BannerPosition position() const = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;

    Event<> OnAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;
};

// What a native ad offers for the game to lay out in its own panel.
struct NativeAdContent {
    std::string headline;
    std::string callToAction;
    std::string advertiser;
    std::string iconSprite;       // picture names the renderer draws
    std::string adChoicesSprite;  // the network's "about this ad" mark
};

class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual const NativeAdContent& content() const = 0;
    // The player pressed one of the views the game registered for this ad.
    virtual void Click() = 0;
};

class NativeAdLoader {
public:
    virtual ~NativeAdLoader() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void Load() = 0;

    Event<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
    Event<const AdError&> OnAdFailedToLoad;
};

// The second network: one default video placement, loaded by the network itself once it is
// initialised.
class VideoAdNetwork {
public:
    virtual ~VideoAdNetwork() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool initialized() const = 0;
    virtual bool testMode() const = 0;
    virtual const std::string& gameId() const = 0;
    virtual bool IsReady() const = 0;
    // Plays the default video when it is ready; otherwise logs that it is not and starts
    // loading one.
    virtual void Show() = 0;
};

// The ads service: makes the ad objects. Ad unit ids are the game's settings; the service's
// test ids always fill with test ads.
class AdService {
public:
    static constexpr const char* kTestBannerId = "test/banner";
    static constexpr const char* kTestInterstitialId = "test/interstitial";
    static constexpr const char* kTestRewardedId = "test/rewarded";
    static constexpr const char* kTestNativeId = "test/native";

    virtual ~AdService() = default;
    // Starts the service; `done` runs once it is ready (at once on the desktop).
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId,
                                                     BannerPosition position) = 0;
    virtual std::unique_ptr<NativeAdLoader> CreateNativeLoader(const std::string& adUnitId) = 0;
    virtual VideoAdNetwork& videoNetwork() = 0;
};

}  // namespace skirmish::engine
