#include "platform/core/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"

namespace skirmish::engine {

namespace {

// Enabled cameras in enabling order. Refs, so a camera freed without being disabled (its engine
// shut down) simply reads as gone.
std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::main() {
    const Engine* current = Engine::CurrentOrNull();
    if (current == nullptr) {
        return nullptr;
    }
    for (const Ref<Camera>& ref : EnabledCameras()) {
        Camera* camera = ref.get();
        if (camera != nullptr && &camera->engine() == current && camera->isActiveAndEnabled() &&
            camera->gameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    std::erase_if(cameras, [](const Ref<Camera>& ref) { return !ref; });
    cameras.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(),
                  [this](const Ref<Camera>& ref) { return !ref || ref.get() == this; });
}

void Camera::TurnToFace(Transform& label) const {
    const glm::vec3 at = label.position();
    const glm::vec3 sight = at - transform().position();
    if (glm::dot(sight, sight) < 1e-12f) {
        return;
    }
    label.LookAt(at + sight, transform().up());
}

glm::vec2 Camera::ScreenToViewportPoint(const glm::vec2& screenPoint) const {
    const glm::vec2 screen = Screen::size();
    const glm::vec2 normalized = screenPoint / screen;
    // A degenerate rectangle maps everything to its corner rather than to infinity.
    const glm::vec2 extent = glm::max(glm::vec2(rect.z, rect.w), glm::vec2(1e-6f));
    return (normalized - glm::vec2(rect.x, rect.y)) / extent;
}

Camera::Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    const glm::vec2 viewport = ScreenToViewportPoint(screenPoint);
    const glm::vec2 screen = Screen::size();
    const float aspect = (screen.x * std::max(rect.z, 1e-6f)) / (screen.y * std::max(rect.w, 1e-6f));
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    const glm::vec3 local{ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f};
    return Ray{transform().position(), glm::normalize(transform().TransformDirection(local))};
}

}  // namespace skirmish::engine
