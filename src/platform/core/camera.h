#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/physics_layers.h"

namespace skirmish::engine {

// A point of view in the world. The renderer draws through the main camera, and world-space
// labels turn towards it. A scene marks its main camera by tagging the camera's object
// "MainCamera".
//
// A camera sees along its forward axis (+z) with its up (+y), in perspective.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The layers it draws, one bit per layer (a mini-map camera shows its markers' layer).
    std::uint32_t cullingMask = LayerMask::kEverything;
    // Where it draws on the screen, in viewport units: x, y (from the bottom-left corner),
    // width, height, each 0..1 of the screen.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // A screen position (pixels from the bottom-left corner) in this camera's viewport units:
    // 0..1 on each axis inside its rectangle, outside that range beyond it.
    glm::vec2 ScreenToViewportPoint(const glm::vec2& screenPoint) const;
    // The ray from the camera through a screen position: origin at the camera, unit direction.
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    };
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;

    // The first enabled camera, in the order they were enabled, on an active object tagged
    // "MainCamera" in the current engine; null when the scene has none.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    // Turns `label` so that its forward axis runs along this camera's line of sight to it, with
    // the camera's up as its up: text drawn on the label then reads upright from the camera.
    // A label standing at the camera's own position keeps its rotation.
    void TurnToFace(Transform& label) const;
};

}  // namespace skirmish::engine
