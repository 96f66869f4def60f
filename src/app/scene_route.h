#pragma once

namespace skirmish {

namespace engine {
class Engine;
}

// Where the menus go once a mode (and, for campaign and zombie, a level) is chosen: the
// character selection scene when this build has one, else straight to the match's loading
// screen, so the chain never stops at a scene that is not there.
int SceneAfterSelection(const engine::Engine& engine);

}  // namespace skirmish
