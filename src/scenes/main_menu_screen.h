#pragma once

namespace skirmish {

namespace engine {
class Scene;
}
struct SceneChainOptions;

// Scene 1: the main menu. A top bar with the profile card's place, the player's level and rank
// with their bars, coins and gems; the PLAY button and the buttons of the screens this build
// has; the mode panel (campaign, zombie, the five multiplayer modes); a strip along the bottom
// for the device's status.
void BuildMainMenuScene(engine::Scene& scene, const SceneChainOptions& options);

}  // namespace skirmish
