#pragma once

#include <functional>

namespace skirmish {

// What the menus ask of services other parts of the game provide (the click sound, the ad
// service's banner and interstitials). Each is optional: a missing one is skipped, as a screen
// skips its ads when the game runs without an ad service. The scene chain hands one set to every
// menu component it builds, so the services are connected in one place.
struct MenuServices {
    std::function<void()> buttonClick;
    std::function<void()> showInterstitial;
    std::function<void()> showBanner;
    std::function<void()> closeBanner;
    // The second ad network's video, shown when the level selection is left.
    std::function<void()> showSecondNetworkVideo;

    static void Call(const std::function<void()>& service) {
        if (service) {
            service();
        }
    }
};

}  // namespace skirmish
