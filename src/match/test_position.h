#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "platform/physics/physics_layers.h"

namespace skirmish {

// The strike-target picker on the overhead camera. Each time the camera is switched on its
// point is cleared to the zero vector; a touch on the screen casts a ray from the camera
// through the touched point, and where it meets the map the point is set (at a height of 35)
// and a marker is placed. The hub waits for the point to change.
class TestPosition : public engine::Component {
public:
    static constexpr float kPickHeight = 35.0f;

    glm::vec3 point{0.0f};
    engine::ObjectTemplate marker;  // placed on the picked point
    // Removed this many seconds after it was placed; 0 or less keeps it.
    float markerLifetime = 3.0f;
    std::uint32_t pickMask = engine::LayerMask::kDefaultRaycastLayers;

    void OnEnable() override { point = glm::vec3(0.0f); }
    void Update() override;

    // Picks the map point under a screen position; false when the ray meets nothing.
    bool PickAt(glm::vec2 screenPosition);
};

}  // namespace skirmish
