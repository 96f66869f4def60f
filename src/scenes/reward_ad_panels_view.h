#pragma once

#include "rewards/rewarded_video.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class RewardAdPanels;

// The rewarded-video offers on any screen canvas: FREE COINS, FREE SPIN and a SECOND CHANCE
// offer (with its countdown, WATCH and NO THANKS), the panel announcing a reward, and the
// notices for a skipped video and for none. Every paying control asks `video` first and pays only
// for a video watched to its end; `video` left empty answers every request with "no video".
RewardAdPanels* BuildRewardAdPanels(engine::Scene& scene, engine::GameObject& canvas,
                                    RewardedVideoRequest video);

}  // namespace skirmish
