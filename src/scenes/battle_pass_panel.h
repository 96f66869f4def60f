#pragma once

#include "data/granted_items.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class BattlePassManager;

// The battle pass's panel on a screen canvas: the player's tier, the selected reward, the free
// and premium tracks side by side over the tier bar in a scroll view, CLAIM ALL, the premium
// pass's upgrade panel (its price in gems said on it) and the about panel, and BACK. Starts
// hidden; the tracks are built when it is first shown. The caller hands the presentation over.
BattlePassManager* BuildBattlePassPanel(engine::Scene& scene, engine::GameObject& canvas,
                                        const BattlePassRewards& freeTrack,
                                        const BattlePassRewards& premiumTrack);

}  // namespace skirmish
