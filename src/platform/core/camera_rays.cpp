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

}  // namespace

glm::vec2 ScreenToViewportPoint(const Camera& camera, const glm::vec2& screenPoint) {
    const glm::vec4& rect = camera.rect;
    const glm::vec2 normalized = screenPoint / Screen::size();
    const glm::vec2 extent = glm::max(glm::vec2(rect.z, rect.w), glm::vec2(kSmallestExtent));
    return (normalized - glm::vec2(rect.x, rect.y)) / extent;
}

Ray ScreenPointToRay(const Camera& camera, const glm::vec2& screenPoint) {
    const glm::vec4& rect = camera.rect;
    const glm::vec2 screen = Screen::size();
    const float aspect = (screen.x * std::max(rect.z, kSmallestExtent)) /
                         (screen.y * std::max(rect.w, kSmallestExtent));
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const glm::vec2 ndc = ScreenToViewportPoint(camera, screenPoint) * 2.0f - 1.0f;
    const glm::vec3 local{ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f};
    const Transform& pose = camera.transform();
    return Ray{pose.position(), glm::normalize(pose.TransformDirection(local))};
}

}  // namespace skirmish::engine
