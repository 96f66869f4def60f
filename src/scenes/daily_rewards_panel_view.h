#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "rewards/kv_reward.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class DailyRewardHandler;

// The daily rewards on any screen canvas: the kit with its rewards (one a day, a claim every
// `periodHours`), its panel (a tile a day, CLAIM, CLOSE; hidden until opened), and the game's
// handler that pays a claim.
DailyRewardHandler* BuildDailyRewards(engine::Scene& scene, engine::GameObject& canvas,
                                      const std::vector<KV_Reward>& days, float periodHours);

// The menu's control that opens the panel: "DAILY REWARDS" with the countdown to the next one,
// and a marker while one is due. `position` is its centre on `parent`, anchored at its middle
// (420 by 120 reference pixels).
engine::GameObject* BuildDailyRewardsButton(engine::Scene& scene, engine::GameObject& parent,
                                            DailyRewardHandler& handler, glm::vec2 position);

}  // namespace skirmish
