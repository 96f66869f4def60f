#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/ads/local_ad_creative.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

class GameObject;
class Image;
class Text;

// A full-screen ad as the local network plays it: a card over everything, its close control
// offered after `closableAfter` seconds of real time, and, for a rewarded video, a countdown to
// `rewardAfter` seconds, when the reward is earned.
struct FullScreenAd {
    enum class Kind { Interstitial, Rewarded, Video };
    Kind kind = Kind::Interstitial;
    LocalAdCreative creative;
    bool test = false;  // a test ad says so on its card
    double closableAfter = 0.0;
    double rewardAfter = 0.0;      // rewarded videos only
    std::function<void()> earned;  // the video ran to its end
    std::function<void()> closed;  // the player closed the ad
    // The ad object it belongs to: a card whose object is gone (its scene unloaded) is taken
    // down, as there is nobody left to pay or to tell.
    std::weak_ptr<const void> owner;
};

// What the local network draws: one full-screen ad at a time on top of every screen, and the
// loaded banners at their positions. The ad runs in real time, so it counts down while the game
// is paused; the game beneath goes on (no screen waits on an ad) but takes no clicks while a
// card covers it. Lives on the network's persistent object.
class LocalAdScreen : public Component {
public:
    static constexpr int kSortingOrder = 1000;                     // above every screen of the game
    static constexpr int kBannerSortingOrder = kSortingOrder - 1;  // a card covers the banners

    // False (and nothing changes) while another full-screen ad is up.
    bool Show(FullScreenAd ad);
    bool showing() const { return current_.has_value(); }
    FullScreenAd::Kind showingKind() const;
    bool closable() const;
    bool rewardEarned() const { return rewardEarned_; }
    // The player's close control; ignored until the ad may be closed.
    void Close();

    // Shows a banner for as long as `owner` lives (a banner view's state).
    void AddBanner(std::weak_ptr<const void> owner, BannerPosition position,
                   const LocalAdCreative& creative, bool test);
    std::size_t bannerCount() const { return banners_.size(); }

    void Update() override;
    // Frees the cursor while a card is up: play locks it every frame.
    void LateUpdate() override;

private:
    struct Banner {
        std::weak_ptr<const void> owner;
        Ref<GameObject> object;
    };
    void Build();
    void Refresh();
    GameObject* Canvas();        // the full-screen cards'
    GameObject* BannerCanvas();  // the banners', beneath the cards

    std::optional<FullScreenAd> current_;
    double elapsed_ = 0.0;
    bool rewardEarned_ = false;
    Ref<GameObject> canvas_;
    Ref<GameObject> bannerCanvas_;
    Ref<GameObject> card_;
    Ref<GameObject> closeButton_;
    Ref<Text> countdown_;
    Ref<Text> headline_;
    Ref<Text> body_;
    Ref<Text> badge_;
    Ref<Image> picture_;
    Ref<Image> frame_;
    std::vector<Banner> banners_;
};

}  // namespace skirmish::engine
