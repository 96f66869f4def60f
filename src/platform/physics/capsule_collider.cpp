/*
 * Keeps a capsule's unscaled radius, length and axis, and works out the scaled shape on request.
 * Setters that accept a value mark the shape as changed; refused values leave the old one and the
 * stamp alone.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_internal.h"

namespace skirmish::engine {

CapsuleCollider::CapsuleCollider(float radius, float height, const glm::vec3& center, bool trigger)
    : radius_(std::max(radius, 0.0f)), height_(std::max(height, 0.0f)) {
    SetCenter(center);
    SetIsTrigger(trigger);
}

void CapsuleCollider::SetRadius(float radius) {
    if (CheckColliderSize(*this, "radius", radius)) {
        radius_ = radius;
        MarkShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float height) {
    if (CheckColliderSize(*this, "height", height)) {
        height_ = height;
        MarkShapeChanged();
    }
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("direction of the capsule on '" + gameObject().name() +
                     "' must be 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(axis) + "; kept " +
                     std::to_string(direction_));
        return;
    }
    direction_ = axis;
    MarkShapeChanged();
}

ColliderGeometry CapsuleCollider::geometry() const {
    const glm::vec3 s = worldScale();
    // The radius follows the larger scale of the two axes across the capsule, since its
    // cross-section has to stay round.
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != direction_) {
            across = std::max(across, s[i]);
        }
    }
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.direction = direction_;
    g.radius = radius_ * across;
    // Half the core segment, without the round ends. Radius 0.5 and height 2 along Y at scale (1,
    // 3, 2) give radius 1 and half height 3 - 1 = 2. A height below the diameter gives 0, a
    // sphere.
    g.halfHeight = std::max(0.0f, height_ * s[direction_] * 0.5f - g.radius);
    return g;
}

}  // namespace skirmish::engine
