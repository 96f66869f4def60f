/*
 * Holds a box's full edge lengths and derives its scaled half extents. The constructor raises
 * negative lengths to zero, while SetSize refuses them.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_internal.h"

namespace skirmish::engine {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center, bool trigger)
    : size_(glm::max(size, glm::vec3(0.0f))) {
    SetCenter(center);
    SetIsTrigger(trigger);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    // All three lengths must pass before any is stored, so a refused size never changes the box in
    // part.
    if (CheckColliderSize(*this, "size.x", size.x) && CheckColliderSize(*this, "size.y", size.y) &&
        CheckColliderSize(*this, "size.z", size.z)) {
        size_ = size;
        MarkShapeChanged();
    }
}

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    g.halfExtents = size_ * worldScale() * 0.5f;
    return g;
}

}  // namespace skirmish::engine
