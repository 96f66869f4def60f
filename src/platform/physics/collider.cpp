/*
 * Ties a collider to the physics world of its engine and supplies the geometry shared by the
 * shapes. Enabling adds it to the world, disabling removes it; between the two, a changed trigger
 * flag or layer mask has the world rebuild it. Moves and new sizes show in changeStamp instead.
 * ClosestPoint combines the subclass's scaled geometry with the world pose.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace skirmish::engine {

Collider::~Collider() {
    // Normally OnDisable has already taken it out; this covers a component freed without it.
    if (PhysicsWorld* world = world_; world && slot_) {
        world->Remove(*this, false);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) {
        return;
    }
    isTrigger_ = trigger;
    // Without a slot the collider is in no world, and storing the flag is enough.
    if (PhysicsWorld* world = world_; world && slot_) {
        world->Rebuild(*this);
    }
}

void Collider::SetExcludeLayers(std::uint32_t layers) {
    if (excludeLayers_ == layers) {
        return;
    }
    excludeLayers_ = layers;
    if (PhysicsWorld* world = world_; world && slot_) {
        world->Rebuild(*this);
    }
}

// Null while the collider is in no world, or when nothing is attached to its slot.
Rigidbody* Collider::attachedRigidbody() const {
    return slot_ && slot_->attached ? slot_->attached->rigidbody : nullptr;
}

glm::vec3 Collider::worldScale() const {
    // Absolute, so a mirrored object still gets positive dimensions.
    return glm::abs(transform().lossyScale());
}

std::uint64_t Collider::changeStamp() const {
    // The larger of the two stamps, so a single number covers both a moved object and a changed
    // shape.
    return std::max(transform().worldChangeStamp(), shapeStamp_);
}

void Collider::MarkShapeChanged() {
    shapeStamp_ = NextChangeStamp();
}

ColliderPose Collider::worldPose() const {
    const Transform& t = transform();
    const glm::quat rotation = t.rotation();
    // The signed scale is used here, unlike in worldScale, so mirroring moves the centre to the
    // other side: centre x 1 at scale -2 gives -2 before rotation.
    return ColliderPose{t.position() + rotation * (center_ * t.lossyScale()), rotation};
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const {
    return ClosestPointOn(geometry(), worldPose(), point);
}

void Collider::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    // Stays set after OnDisable, which is why the other methods test slot_ as well.
    world_ = &world;
    world.Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = world_; world && slot_) {
        world->Remove(*this);
    }
}

glm::vec3 ClosestPointOn(const ColliderGeometry& geometry, const ColliderPose& pose,
                         const glm::vec3& point) {
    // Undoes only position and rotation; scale is already part of the geometry's dimensions.
    const glm::vec3 local = glm::inverse(pose.rotation) * (point - pose.position);
    glm::vec3 nearest = local;
    switch (geometry.shape) {
        case ColliderShape::Box:
            // A point inside comes back unchanged. With half extents of 1, (3, 0.5, 0) becomes (1,
            // 0.5, 0).
            nearest = glm::clamp(local, -geometry.halfExtents, geometry.halfExtents);
            break;
        case ColliderShape::Sphere:
        case ColliderShape::Capsule: {
            // A sphere is a capsule with no length: take the nearest point of the core segment,
            // then step out to the surface unless the point is already inside.
            glm::vec3 core(0.0f);
            if (geometry.shape == ColliderShape::Capsule) {
                const int axis = std::clamp(geometry.direction, 0, 2);
                core[axis] = std::clamp(local[axis], -geometry.halfHeight, geometry.halfHeight);
            }
            const glm::vec3 offset = local - core;
            const float length = glm::length(offset);
            // An offset of length 2 at radius 0.5 is scaled by 0.25. The test also keeps a zero
            // length out of the division when the point lies on the core.
            if (length > geometry.radius) {
                nearest = core + offset * (geometry.radius / length);
            }
            break;
        }
    }
    return pose.position + pose.rotation * nearest;
}

// Zero is accepted; NaN fails the comparison and infinity the finite test. Callers store the value
// only when this returns true.
bool CheckColliderSize(const Component& c, const char* what, float value) {
    // A negative size has no meaning; the old value stays and the log says which object it was.
    if (value >= 0.0f && std::isfinite(value)) {
        return true;
    }
    Log::Warning(std::string(what) + " of the collider on '" + c.gameObject().name() +
                 "' must be a finite value of at least 0, got " + std::to_string(value) +
                 "; kept the old one");
    return false;
}

}  // namespace skirmish::engine
