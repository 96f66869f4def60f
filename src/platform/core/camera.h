#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace skirmish::engine {

// A point of view in the world. The renderer draws every enabled camera into its rectangle of the
// screen (the mini-map's camera into the map's corner), and world-space labels turn towards the
// main camera. A scene marks its main camera by tagging the camera's object
// "MainCamera".
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera, in the order they were enabled, on an active object tagged
    // "MainCamera" in the current engine; null when the scene has none.
    static Camera* main();
    // Every enabled camera on an active object of the current engine, in drawing order: by
    // depth, then in the order they were enabled.
    static std::vector<Camera*> allCameras();

    enum class ClearFlags { Skybox, SolidColor, Depth };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    // Parallel lines of sight, as a map's plan view wants: `orthographicSize` is then half the
    // view's height in metres, and the field of view does not count.
    bool orthographic = false;
    float orthographicSize = 20.0f;
    // Layers this camera draws: bit n for layer n. The mini-map camera draws the map and its
    // markers' layer; the player's camera everything but that layer.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Whether the scene's distance fog reaches what this camera draws. A map looking down from
    // high above turns it off, or its whole picture would be fogged evenly.
    bool fog = true;
    // Where on the screen it draws: x, y, width, height as fractions, from the bottom left.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;  // cameras with a higher depth draw later, on top
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
    }
    // Right-handed, looking down -Z, as the renderer wants it: the engine's +Z forward becomes
    // the view's -Z.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // A world point in this camera's viewport: x and y 0..1 from the bottom left, z the distance
    // along the line of sight (negative behind the camera).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;

    void OnEnable() override;
    void OnDisable() override;

    // Turns `label` so that its forward axis runs along this camera's line of sight to it, with
    // the camera's up as its up: text drawn on the label then reads upright from the camera.
    // A label standing at the camera's own position keeps its rotation.
    void TurnToFace(Transform& label) const;
};

}  // namespace skirmish::engine
