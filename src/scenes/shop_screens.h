#pragma once

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct CommandLine;
struct SceneVideos;
class BattlePassManager;
class ItemVisualizer;
class ShopManager;

// The shop and the battle pass on one canvas with the crate presentation over both, which
// every grant of theirs ends in. Offers and tracks come from shop.json, battle_pass_free.json
// and battle_pass_premium.json (a damaged one fails with its file and field).
struct ShopScreens {
    ShopManager* shop = nullptr;
    BattlePassManager* pass = nullptr;
    ItemVisualizer* crate = nullptr;
    engine::GameObject* cratePanel = nullptr;
};
ShopScreens BuildShopScreens(engine::Scene& scene, engine::GameObject& canvas,
                             const SceneVideos& videos);

// On screens of their own, for `--scene`: each comes back to a button that opens it again.
void OpenShopScreen(const CommandLine& options);
void OpenBattlePassScreen(const CommandLine& options);
// A crate opening: three rewards of the shop's kinds in a row (shown, not granted).
void OpenCrateScreen(const CommandLine& options);

}  // namespace skirmish
