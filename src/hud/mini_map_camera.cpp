/*
 * Sets up a plan-view camera on waking, then moves it over the target in each late update; without
 * a target it stays where it is.
 */
#include "hud/mini_map_camera.h"

#include <glm/glm.hpp>

#include "platform/core/camera.h"
#include "platform/core/transform.h"

namespace skirmish {

void MiniMapCamera::Awake() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) {
        camera = gameObject().AddComponent<engine::Camera>();
    }
    camera->orthographic = true;
    camera->fog = false;
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = {0.12f, 0.14f, 0.13f, 1.0f};
    camera->nearClipPlane = 1.0f;
    // Reaches 100 below the target's position: at height 40 the plane lies at 140. The height is
    // read here once, so a later change moves the camera but not this plane.
    camera->farClipPlane = height + 100.0f;
    camera->depth = 1.0f;  // over the player's view
}

void MiniMapCamera::LateUpdate() {
    engine::GameObject* followed = target.get();
    if (followed == nullptr) {
        return;
    }
    const engine::Transform& body = followed->transform();
    glm::vec3 heading = body.forward();
    heading.y = 0.0f;
    // Normalizing a zero vector would give NaN, so a heading with almost no flat part is replaced.
    if (glm::dot(heading, heading) < 1e-8f) {
        heading = {0.0f, 0.0f, 1.0f};  // looking straight up or down: keep north up
    }
    const glm::vec3 above = body.position() + glm::vec3(0.0f, height, 0.0f);
    transform().SetPosition(above);
    transform().LookAt(body.position(), glm::normalize(heading));
}

}  // namespace skirmish
