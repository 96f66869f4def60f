#pragma once

#include <functional>

namespace skirmish {

// How a rewarded video ended, as the offer hears of it.
enum class VideoOutcome {
    Completed,    // watched to the end: the offer pays
    Skipped,      // closed before its end: nothing is paid
    Unavailable,  // no video could be shown: nothing is paid
};

// "Show a video; say how it ended." Screens that pay for a watched video ask through this and
// pay only on Completed; the scene fills it with the ad service's rewarded videos. Left empty,
// every request ends as Unavailable.
using RewardedVideoRequest = std::function<void(std::function<void(VideoOutcome)> ended)>;

// Asks `request` for a video and runs the matching handler once it ended.
void RequestRewardedVideo(const RewardedVideoRequest& request, std::function<void()> completed,
                          std::function<void()> skipped, std::function<void()> unavailable);

}  // namespace skirmish
