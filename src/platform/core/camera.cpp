/*
 * Keeps a list of enabled cameras for each engine and computes what a camera sees. OnEnable and
 * OnDisable maintain the list; main and allCameras read it and test each entry again at the call.
 * The view and projection matrices are built afresh from the transform and the public fields, and
 * WorldToViewportPoint combines them.
 */
#include "platform/core/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace skirmish::engine {

namespace {

// An engine's enabled cameras in enabling order, one of its facilities, so each engine sees only
// its own. Refs, so a camera freed without being disabled simply reads as gone.
struct EnabledCameraList {
    explicit EnabledCameraList(Engine& /*owner*/) {}
    std::vector<Ref<Camera>> cameras;
};

std::vector<Ref<Camera>>& EnabledCameras(Engine& engine) {
    return engine.Facility<EnabledCameraList>().cameras;
}

}  // namespace

Camera* Camera::main() {
    Engine* current = Engine::CurrentOrNull();
    if (current == nullptr) {
        return nullptr;
    }
    for (const Ref<Camera>& ref : EnabledCameras(*current)) {
        Camera* camera = ref.get();
        // The list records only the order of enabling; activity and tag are looked up here, so a
        // tag changed later counts.
        if (camera != nullptr && camera->isActiveAndEnabled() &&
            camera->gameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> found;
    Engine* current = Engine::CurrentOrNull();
    if (current == nullptr) {
        return found;
    }
    for (const Ref<Camera>& ref : EnabledCameras(*current)) {
        Camera* camera = ref.get();
        if (camera != nullptr && camera->isActiveAndEnabled()) {
            found.push_back(camera);
        }
    }
    // The sort must be stable to keep the enabling order among equal depths.
    std::stable_sort(found.begin(), found.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return found;
}

glm::mat4 Camera::ViewMatrix() const {
    // Mirrors z after the move into camera space: a point 5 ahead, at +5, ends at -5.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // The camera's world matrix without scale: a scaled parent must not squash the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) *
                           glm::mat4_cast(transform().rotation());
    return flip * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        // A size of 20 at aspect 1.5 shows -30 to 30 across and -20 to 20 upwards.
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    // In perspective w is 0 for a point in the camera's own plane, and dividing by it would give
    // infinity. A negative w is kept, so x and y come out mirrored behind the camera; callers must
    // look at z.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras(engine());
    // Drops entries of freed cameras, so that they do not pile up.
    std::erase_if(cameras, [](const Ref<Camera>& ref) { return !ref; });
    cameras.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(engine()),
                  [this](const Ref<Camera>& ref) { return !ref || ref.get() == this; });
}

void Camera::TurnToFace(Transform& label) const {
    const glm::vec3 at = label.position();
    const glm::vec3 sight = at - transform().position();
    // Compares the squared distance: below about 1e-6 there is no usable direction.
    if (glm::dot(sight, sight) < 1e-12f) {
        return;
    }
    // The target lies as far beyond the label as the camera is before it: camera at 0, label at 4,
    // target at 8.
    label.LookAt(at + sight, transform().up());
}

}  // namespace skirmish::engine
