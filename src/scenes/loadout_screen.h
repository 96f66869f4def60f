#pragma once

namespace skirmish {

namespace engine {
class Engine;
class Scene;
}  // namespace engine

// The weapon screen (scene 3): the primary and secondary weapon lists as tabs of buttons, the
// shown weapon's skins, the skin on the turning stand with its four stat bars, its unlock
// controls, and the way on to the match's loading screen.
void BuildLoadoutScene(engine::Scene& scene);

// Registers scenes 2 and 3 with `engine`.
void RegisterSelectionScenes(engine::Engine& engine);

}  // namespace skirmish
