/*
 * Passes a video request on and turns its outcome into a call of one of three handlers, each of
 * which may be empty.
 */
#include "rewards/rewarded_video.h"

#include <utility>

#include "platform/core/log.h"

namespace skirmish {

void RequestRewardedVideo(const RewardedVideoRequest& request, std::function<void()> completed,
                          std::function<void()> skipped, std::function<void()> unavailable) {
    if (!request) {
        engine::Log::Info("rewarded video: no video service in this scene");
        if (unavailable) {
            unavailable();
        }
        return;
    }
    // The callback owns the handlers, so the outcome may arrive after this function has returned.
    request([completed = std::move(completed), skipped = std::move(skipped),
             unavailable = std::move(unavailable)](VideoOutcome outcome) {
        // Whatever is neither Completed nor Skipped counts as unavailable, so it cannot reach the
        // paying handler.
        const std::function<void()>& handler = outcome == VideoOutcome::Completed ? completed
                                               : outcome == VideoOutcome::Skipped ? skipped
                                                                                  : unavailable;
        if (handler) {
            handler();
        }
    });
}

}  // namespace skirmish
