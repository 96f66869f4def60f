#include "platform/core/camera.h"

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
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

}  // namespace skirmish::engine
