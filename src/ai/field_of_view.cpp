#include "ai/field_of_view.h"

#include <cmath>

#include "combat/k_damage_part.h"
#include "combat/k_health.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/kit/first_person_player.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace skirmish {

void FieldOfView::OnEnable() {
    const float delay = engine::Random::Range(kMinScanDelay, kMaxScanDelay);
    scan_ = StartRoutine(FindTargetsWithDelay(delay));
}

void FieldOfView::OnDisable() {
    StopRoutine(scan_);
}

engine::Routine FieldOfView::FindTargetsWithDelay(float delay) {
    while (true) {
        co_await engine::WaitForSeconds(delay);
        FindVisibleTargets();
    }
}

void FieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    const glm::vec3 eye = transform().position();
    const glm::vec3 forward = transform().forward();
    const float halfAngle = glm::radians(viewAngle) * 0.5f;
    const auto candidates = engine::Physics::OverlapSphere(eye, viewRadius, targetMask,
                                                           engine::QueryTriggerInteraction::Ignore);
    for (engine::Collider* collider : candidates) {
        engine::GameObject& object = collider->gameObject();
        // Toward the middle of the collider rather than its object's origin: a body whose
        // origin is at its feet would otherwise be hidden by the very floor it stands on.
        const glm::vec3 offset = collider->worldPose().position - eye;
        const float distance = glm::length(offset);
        if (distance < 1e-4f) {
            continue;
        }
        const glm::vec3 direction = offset / distance;
        const float angle = std::acos(std::clamp(glm::dot(forward, direction), -1.0f, 1.0f));
        if (!(angle < halfAngle)) {
            continue;
        }
        if (engine::Physics::RayBlocked(eye, direction, distance, obstacleMask,
                                        engine::QueryTriggerInteraction::Ignore)) {
            continue;
        }
        // A body on the ground is nobody to fight: listed, it would end the scan before a
        // living enemy behind it, and a bot would turn on it, find it dead and look again,
        // switching between attack and idle every few frames over the body.
        if (auto* player = object.GetComponentInParent<engine::FirstPersonPlayer>()) {
            if (_teamId != 1.0f && player->hitPoints() > 0.0f) {
                visibleTargets.emplace_back(&player->gameObject());
                return;
            }
            continue;
        }
        const auto* part = object.GetComponent<K_DamagePart>();
        if (!part || !part->_health || part->_health->isdead) {
            continue;
        }
        engine::GameObject& body = part->_health->gameObject();
        const auto* stats = body.GetComponent<K_PlayerStats>();
        if (stats && static_cast<float>(stats->_teamID) != _teamId) {
            visibleTargets.emplace_back(&body);
            return;
        }
    }
}

}  // namespace skirmish
