/*
 * Connects Bullet's objects with the engine's colliders: it builds shapes from collider geometry,
 * leads a Bullet object back to its collider or body, and answers layer and trigger tests. The way
 * back is the object's user pointer, which must be null or point to an ObjectOwner, since the cast
 * is unchecked.
 */
#include "platform/physics/physics_internal.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace skirmish::engine::physics_detail {

namespace {
// Bullet misbehaves with shapes of no size; a millimetre is below anything the game can see.
constexpr float kMinimumSize = 0.001f;
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g) {
    switch (g.shape) {
        // The minimum applies to each half extent, so a box flat on one axis becomes two
        // millimetres thick there.
        case ColliderShape::Box:
            return std::make_unique<btBoxShape>(
                ToBt(glm::max(g.halfExtents, glm::vec3(kMinimumSize))));
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(std::max(g.radius, kMinimumSize));
        case ColliderShape::Capsule: {
            const float radius = std::max(g.radius, kMinimumSize);
            // Bullet's capsule length leaves out the round ends: halfHeight 0.5 and radius 0.3
            // give length 1.0 and 1.6 from tip to tip.
            const float length = g.halfHeight * 2.0f;
            if (g.direction == 0) {
                return std::make_unique<btCapsuleShapeX>(radius, length);
            }
            if (g.direction == 2) {
                return std::make_unique<btCapsuleShapeZ>(radius, length);
            }
            return std::make_unique<btCapsuleShape>(radius, length);
        }
    }
    return std::make_unique<btSphereShape>(kMinimumSize);
}

ColliderSlot* ResolveCollider(const btCollisionObject* object, int childIndex) {
    const auto* owner =
        static_cast<const ObjectOwner*>(object ? object->getUserPointer() : nullptr);
    if (!owner) {
        return nullptr;
    }
    if (owner->collider) {
        return owner->collider;
    }
    // The index picks the right collider only while `children` keeps the compound's order. A body
    // without solid colliders has no children and yields null.
    if (owner->body && childIndex >= 0 &&
        childIndex < static_cast<int>(owner->body->children.size())) {
        return owner->body->children[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

namespace {

// The -1 for an empty owner selects no bit in LayerMask, so no mask matches it.
int LayerOf(const ObjectOwner& owner) {
    if (owner.collider) {
        return owner.collider->collider->gameObject().layer();
    }
    return owner.body ? owner.body->rigidbody->gameObject().layer() : -1;
}

}  // namespace

// Reads only the mask of `object`; to respect both sides' masks, ask again with the arguments
// swapped.
bool Excludes(const btCollisionObject* object, const btCollisionObject* other) {
    const auto* self = static_cast<const ObjectOwner*>(object->getUserPointer());
    const auto* them = static_cast<const ObjectOwner*>(other->getUserPointer());
    if (!self || !self->collider || !them) {
        return false;
    }
    const std::uint32_t excluded = self->collider->collider->excludeLayers();
    return excluded != 0 && LayerMask::Contains(excluded, LayerOf(*them));
}

// Null stands for a static collider as well as for an object without an owner.
const BodySlot* BodyOf(const btCollisionObject* object) {
    const auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
    if (!owner) {
        return nullptr;
    }
    return owner->collider ? owner->collider->attached : owner->body;
}

bool Accepts(const ColliderSlot& slot, std::uint32_t layerMask, bool hitTriggers) {
    if (slot.collider->isTrigger() && !hitTriggers) {
        return false;
    }
    // The object's layer is read live, so a layer change counts at once.
    return LayerMask::Contains(layerMask, slot.collider->gameObject().layer());
}

}  // namespace skirmish::engine::physics_detail
