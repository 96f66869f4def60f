#include "player/kill_cam.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"

namespace skirmish {

namespace {
constexpr float kBehind = 3.0f;     // metres behind the body, away from the killer
constexpr float kAbove = 2.5f;      // metres above the body's feet
constexpr float kChest = 1.2f;      // where on the killer the view aims
constexpr float kNearest = 1.0f;    // a killer closer than this is not worth turning to
constexpr float kPivot = 1.5f;      // the view swings round the body's chest
constexpr float kClearance = 0.3f;  // the camera's room, so its near plane stays out of walls

// The camera at `wanted`, or, when the map stands between it and `pivot`, just in front of
// the map: a body against a wall is filmed from inside the room, never from within the wall.
glm::vec3 PulledInFrontOfWalls(glm::vec3 pivot, glm::vec3 wanted) {
    const glm::vec3 offset = wanted - pivot;
    const float length = glm::length(offset);
    if (length < 1e-4f) {
        return wanted;
    }
    const glm::vec3 direction = offset / length;
    const auto hit = engine::Physics::SphereCast(pivot, kClearance * 0.5f, direction, length,
                                                 engine::LayerMask::Layer(engine::layers::kProps),
                                                 engine::QueryTriggerInteraction::Ignore);
    if (!hit) {
        return wanted;
    }
    return pivot + direction * std::max(0.0f, hit->distance - kClearance * 0.5f);
}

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
    const glm::vec3 feet = b->transform().position();
    const KillCamPose pose = KillCamPoseFor(feet, k ? &at : nullptr, b->transform().forward());
    transform().SetPosition(
        PulledInFrontOfWalls(feet + glm::vec3(0.0f, kPivot, 0.0f), pose.position));
    transform().LookAt(pose.target);
}

}  // namespace skirmish
