#include "platform/core/camera_rays.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"

namespace skirmish::engine {

namespace {

// A degenerate rectangle maps everything to its corner rather than to infinity.
constexpr float kSmallestExtent = 1e-6f;

// Width over height of the camera's part of the screen.
float Aspect(const Camera& camera) {
    const glm::vec4& rect = camera.rect;
    const glm::vec2 screen = Screen::size();
    return (screen.x * std::max(rect.z, kSmallestExtent)) /
           (screen.y * std::max(rect.w, kSmallestExtent));
}

float TanHalfFieldOfView(const Camera& camera) {
    return std::tan(glm::radians(camera.fieldOfView) * 0.5f);
}

}  // namespace

glm::vec2 ScreenToViewportPoint(const Camera& camera, const glm::vec2& screenPoint) {
    const glm::vec4& rect = camera.rect;
    const glm::vec2 normalized = screenPoint / Screen::size();
    const glm::vec2 extent = glm::max(glm::vec2(rect.z, rect.w), glm::vec2(kSmallestExtent));
    return (normalized - glm::vec2(rect.x, rect.y)) / extent;
}

Ray ScreenPointToRay(const Camera& camera, const glm::vec2& screenPoint) {
    const glm::vec2 ndc = ScreenToViewportPoint(camera, screenPoint) * 2.0f - 1.0f;
    const Transform& pose = camera.transform();
    if (camera.orthographic) {
        // Every ray runs along the line of sight, from the point of the view plane pressed.
        const float h = camera.orthographicSize;
        const glm::vec3 across{ndc.x * h * Aspect(camera), ndc.y * h, 0.0f};
        return Ray{pose.position() + pose.TransformDirection(across), pose.forward()};
    }
    const float tanHalf = TanHalfFieldOfView(camera);
    const glm::vec3 local{ndc.x * tanHalf * Aspect(camera), ndc.y * tanHalf, 1.0f};
    return Ray{pose.position(), glm::normalize(pose.TransformDirection(local))};
}

glm::vec3 WorldToViewportPoint(const Camera& camera, const glm::vec3& world) {
    const Transform& pose = camera.transform();
    const glm::vec3 local = pose.InverseTransformDirection(world - pose.position());
    if (local.z <= 0.0f) {
        return {0.5f, 0.5f, local.z};  // behind the camera: no place on its viewport
    }
    // Half the view's height at the point's distance.
    const float halfHeight =
        camera.orthographic ? camera.orthographicSize : local.z * TanHalfFieldOfView(camera);
    const glm::vec2 ndc{local.x / (halfHeight * Aspect(camera)), local.y / halfHeight};
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

}  // namespace skirmish::engine
