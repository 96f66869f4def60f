#pragma once

namespace skirmish {

namespace engine {
class Scene;
}

// Scene 0: the game's title over the menus' backdrop, then the main menu behind the loading bar.
void BuildSplashScene(engine::Scene& scene);

}  // namespace skirmish
