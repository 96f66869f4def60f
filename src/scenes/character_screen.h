#pragma once

namespace skirmish {

namespace engine {
class Scene;
}

// The character screen (scene 2): the catalogue's characters as a list, the highlighted one on
// the turning stand, its unlock controls, and the way on to the weapon screen.
void BuildCharacterScene(engine::Scene& scene);

}  // namespace skirmish
