#pragma once

#include <functional>

#include "rewards/rewarded_video.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// A menu scene's rewarded videos, for every offer its screens make: one RewardedAdManager in the
// scene with the scene's one binding, and the two ways screens ask for a video. Each request
// waits for its own video's end; a newer request replaces an older one still waiting, so a
// video can never pay an offer the player has since left. Without an ad service in the run
// every request ends as "no video", as the offers' screens expect.
struct SceneVideos {
    // Says how the video ended: completed, closed early or unavailable (the reward panels).
    RewardedVideoRequest withOutcome;
};

SceneVideos AddSceneVideos(engine::Scene& scene);

// A request that runs `onCompleted` only after a video watched to its end, and shows `notice`
// (when given) when there was no video to show (the armoury's unlock by video).
std::function<void(std::function<void()> onCompleted)> CompletedOrNotice(
    const SceneVideos& videos, engine::GameObject* notice);

}  // namespace skirmish
