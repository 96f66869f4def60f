#pragma once

#include <vector>

#include "rewards/kv_reward.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class SpinManager;

// The spin wheel's panel on any screen canvas: the wheel with its sectors laid out clockwise
// from the pointer, the free and the paid spin, the countdown to the next free spin, the prize
// won, and the panel's BACK. The panel starts hidden; SpinManager::OpenSpinPanel shows it (the
// menu's control for it is the caller's). `freeSpinHours` is the wait between free spins.
SpinManager* BuildSpinWheelPanel(engine::Scene& scene, engine::GameObject& canvas,
                                 const std::vector<KV_Reward>& prizes, float freeSpinHours);

}  // namespace skirmish
