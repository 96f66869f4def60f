#pragma once

#include <vector>

#include "data/granted_items.h"

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class ShopManager;
struct SceneVideos;

// The shop's panel on a screen canvas: the grid of offers with their price boxes (coins, gems,
// videos watched of those needed, or where a reward-only offer is won), the wallet's counters,
// the notices for a wallet that cannot pay, the question before buying an owned thing again, and
// BACK, and the notice when no video can be shown. Starts hidden; ShopManager::OpenShop shows it.
// The caller hands the presentation over.
ShopManager* BuildShopPanel(engine::Scene& scene, engine::GameObject& canvas,
                            const std::vector<ShopItem>& offers, const SceneVideos& videos);

}  // namespace skirmish
