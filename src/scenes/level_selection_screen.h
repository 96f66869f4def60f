#pragma once

namespace skirmish {

namespace engine {
class Scene;
}
struct SceneChainOptions;

// Scene 4: the campaign's map choice (each map's picture, lock and share of levels cleared) and
// the grid of 50 levels of the chosen map, or of the zombie levels, with their locks and stars.
void BuildLevelSelectionScene(engine::Scene& scene, const SceneChainOptions& options);

}  // namespace skirmish
