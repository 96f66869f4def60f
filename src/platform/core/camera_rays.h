#pragma once

#include <glm/glm.hpp>

namespace skirmish::engine {

class Camera;

// Screen positions seen through a camera. Screen positions are pixels from the bottom-left
// corner of the screen (see Screen); a camera looks along its forward axis (+z), with its up.

// A screen position in the camera's viewport units: 0..1 on each axis inside its rectangle,
// outside that range beyond it.
glm::vec2 ScreenToViewportPoint(const Camera& camera, const glm::vec2& screenPoint);

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The ray from a camera through a screen position: from a perspective camera it starts at the
// camera and opens by the vertical field of view, with the aspect of the camera's part of the
// screen; from an orthographic one it starts on the view plane and runs along the line of sight.
Ray ScreenPointToRay(const Camera& camera, const glm::vec2& screenPoint);

// A world point in a camera's viewport: x and y 0..1 inside its rectangle (from
// the bottom left), z the distance along the line of sight (0 or less: not in front of it).
glm::vec3 WorldToViewportPoint(const Camera& camera, const glm::vec3& world);

}  // namespace skirmish::engine
