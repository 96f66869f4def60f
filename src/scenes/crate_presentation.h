#pragma once

#include <vector>

namespace skirmish {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class ItemVisualizer;

// The unlock presentation on a screen canvas: a crate that opens, its light, the item rising on
// its icon view, the headline, the count "2 / 3" and CLOSE. It starts hidden and covers what is
// under it while up; `hideWhileOpen` are also hidden then. With `standBehind` (the selection
// screens) the backdrop is light and a weapon or character shows on the screen's own stand
// behind it, where the just-unlocked item already turns, instead of on an icon. The caller
// keeps the rest of its screen from taking input while the presentation's panel (the
// visualizer's _Panels) is up.
ItemVisualizer* BuildCratePresentation(engine::Scene& scene, engine::GameObject& canvas,
                                       const std::vector<engine::GameObject*>& hideWhileOpen,
                                       bool standBehind = false);

}  // namespace skirmish
