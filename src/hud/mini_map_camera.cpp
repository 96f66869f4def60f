#include "hud/mini_map_camera.h"

#include <glm/glm.hpp>

namespace skirmish {

void MiniMapCamera::LateUpdate() {
    engine::GameObject* followed = target.get();
    if (followed == nullptr) {
        return;
    }
    const engine::Transform& body = followed->transform();
    glm::vec3 heading = body.forward();
    heading.y = 0.0f;
    if (glm::dot(heading, heading) < 1e-8f) {
        heading = {0.0f, 0.0f, 1.0f};  // looking straight up or down: keep north up
    }
    const glm::vec3 above = body.position() + glm::vec3(0.0f, height, 0.0f);
    transform().SetPosition(above);
    transform().LookAt(body.position(), glm::normalize(heading));
}

}  // namespace skirmish
