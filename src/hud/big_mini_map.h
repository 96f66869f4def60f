#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_layers.h"

namespace skirmish {

namespace engine {
class Camera;
class UiRect;
}  // namespace engine

// The enlarged mini-map. While it is open the map camera draws the layers of `bigcull` (more of
// the map's detail), otherwise those of `normalcull`; pressing it moves the pointer to where the
// player pressed.
class BigMiniMap : public engine::Component {
public:
    std::uint32_t normalcull = engine::LayerMask::kEverything;
    std::uint32_t bigcull = engine::LayerMask::kEverything;
    engine::Ref<engine::Camera> _cam;      // the mini-map camera
    engine::Ref<engine::UiRect> _pointer;  // pointer picture on the map

    void OnEnable() override;
    void OnDisable() override;

    // The press handler: the pointer goes to the pressed point, in the map camera's viewport
    // units (0..1 on each axis). The first touch counts; without one, the mouse.
    void OnPressed();
};

}  // namespace skirmish
