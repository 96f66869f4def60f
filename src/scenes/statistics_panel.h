#pragma once

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The statistics panel, centred on `parent` and hidden until opened: the campaign's six
// counters beside the multiplayer ones, read from the store each time it opens, and CLOSE
// (Esc / B) to hide it again. Returns the panel (see engine::ModalPanel for what lies behind).
engine::GameObject* BuildStatisticsPanel(engine::Scene& scene, engine::GameObject* parent);

}  // namespace skirmish
