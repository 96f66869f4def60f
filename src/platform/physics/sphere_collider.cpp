/*
 * Gives the collider code a sphere sized in world units, and reports a shape change whenever a new
 * radius is accepted.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_internal.h"

namespace skirmish::engine {

SphereCollider::SphereCollider(float radius, const glm::vec3& center, bool trigger)
    : radius_(std::max(radius, 0.0f)) {
    SetCenter(center);
    SetIsTrigger(trigger);
}

void SphereCollider::SetRadius(float radius) {
    if (CheckColliderSize(*this, "radius", radius)) {
        radius_ = radius;
        MarkShapeChanged();
    }
}

ColliderGeometry SphereCollider::geometry() const {
    const glm::vec3 s = worldScale();
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    // Scale (1, 3, 2) turns radius 0.5 into 1.5, so the shape stays a true sphere.
    g.radius = radius_ * std::max({s.x, s.y, s.z});
    return g;
}

}  // namespace skirmish::engine
