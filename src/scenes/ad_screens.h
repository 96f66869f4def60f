#pragma once

namespace skirmish {

struct CommandLine;

// The ad screens for --scene: a menu backdrop with an interstitial over it once it has loaded
// ("ad-interstitial"), a rewarded video with its countdown and a counter of the rewards paid
// ("ad-rewarded"), and the house-ad banner and icon with the network's banner at its position
// ("ad-banner").
void OpenInterstitialScreen(const CommandLine& options);
void OpenRewardedScreen(const CommandLine& options);
void OpenBannerScreen(const CommandLine& options);

}  // namespace skirmish
