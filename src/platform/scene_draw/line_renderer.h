#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace skirmish::engine {

// A strip of line segments through `positions` (world space, or the object's local space when
// useWorldSpace is false), drawn as a ribbon turned towards the camera with a width and colour
// running from start to end. Tracers are two-point lines shown for a few frames.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.03f;  // metres
    float endWidth = 0.03f;
    Color startColor{1.0f, 0.9f, 0.6f, 1.0f};
    Color endColor{1.0f, 0.9f, 0.6f, 0.0f};

    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;
};

}  // namespace skirmish::engine
