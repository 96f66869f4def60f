#pragma once

namespace skirmish {

namespace engine {
class Scene;
}
struct SceneChainOptions;

// Scene 5: the screen before a match. The map's picture and name, the mode's name and tip, and
// the level's objective (campaign) or kill target (zombie) come in one after another while the
// match loads behind the bar; in the imitation-multiplayer modes the lobby fills over it and
// loads the match when it is full.
void BuildGameplayLoadingScene(engine::Scene& scene, const SceneChainOptions& options);

}  // namespace skirmish
