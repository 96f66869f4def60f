#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace skirmish::engine {

// A point of view in the world. The renderer draws through the main camera, and world-space
// labels turn towards it. A scene marks its main camera by tagging the camera's object
// "MainCamera".
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera, in the order they were enabled, on an active object tagged
    // "MainCamera" in the current engine; null when the scene has none.
    static Camera* main();

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    // Layers this camera draws: bit n for layer n. The mini-map camera draws only its markers'
    // layer, the player's camera everything else.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Where on the screen it draws: x, y, width, height as fractions, from the bottom left.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;

    // Turns `label` so that its forward axis runs along this camera's line of sight to it, with
    // the camera's up as its up: text drawn on the label then reads upright from the camera.
    // A label standing at the camera's own position keeps its rotation.
    void TurnToFace(Transform& label) const;
};

}  // namespace skirmish::engine
