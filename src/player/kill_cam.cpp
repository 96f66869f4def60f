#include "player/kill_cam.h"

#include "platform/core/transform.h"

namespace skirmish {

namespace {
constexpr float kBehind = 2.6f;   // metres behind the body, away from the killer
constexpr float kAbove = 1.9f;    // metres above the body's feet
constexpr float kChest = 1.2f;    // where on the killer the view aims
constexpr float kNearest = 1.0f;  // a killer closer than this is not worth turning to
}  // namespace

KillCamPose KillCamPoseFor(glm::vec3 body, const glm::vec3* killer, glm::vec3 bodyForward) {
    glm::vec3 away(-bodyForward.x, 0.0f, -bodyForward.z);
    if (killer != nullptr) {
        const glm::vec3 to(killer->x - body.x, 0.0f, killer->z - body.z);
        if (glm::length(to) >= kNearest) {
            const glm::vec3 back = -glm::normalize(to);
            return {body + back * kBehind + glm::vec3(0.0f, kAbove, 0.0f),
                    *killer + glm::vec3(0.0f, kChest, 0.0f)};
        }
    }
    if (glm::dot(away, away) < 1e-6f) {
        away = glm::vec3(0.0f, 0.0f, -1.0f);
    }
    away = glm::normalize(away);
    return {body + away * kBehind + glm::vec3(0.0f, kAbove + 0.8f, 0.0f),
            body + glm::vec3(0.0f, 0.3f, 0.0f)};
}

void KillCam::OnEnable() {
    Place();
}

void KillCam::LateUpdate() {
    Place();
}

void KillCam::Place() {
    const engine::GameObject* b = body.get();
    if (b == nullptr) {
        return;
    }
    const engine::GameObject* k = killer.get();
    const glm::vec3 at = k ? k->transform().position() : glm::vec3(0.0f);
    const KillCamPose pose =
        KillCamPoseFor(b->transform().position(), k ? &at : nullptr, b->transform().forward());
    transform().SetPosition(pose.position);
    transform().LookAt(pose.target);
}

}  // namespace skirmish
