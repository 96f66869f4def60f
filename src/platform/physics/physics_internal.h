#pragma once

// Bullet-side state of the physics world. Only the physics sources include this; the rest of the
// program sees plain glm types.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace skirmish::engine::physics_detail {

struct BodySlot;
struct ColliderSlot;

// What a Bullet object's user pointer leads back to: a collider of its own, or a body whose
// compound children are colliders.
struct ObjectOwner {
    ColliderSlot* collider = nullptr;
    BodySlot* body = nullptr;
};

struct ColliderSlot {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    std::uint64_t seq = 0;         // join order: stable ordering of query results and events
    BodySlot* attached = nullptr;  // the body it moves with
    int childIndex = -1;           // >= 0: a child shape of the attached body's compound
    std::unique_ptr<btCollisionObject> object;  // a Bullet object of its own (static, trigger)
    std::unique_ptr<btCollisionShape> shape;
    ColliderGeometry geometry;
    btTransform pose = btTransform::getIdentity();  // world pose, or local to the body
    std::uint64_t syncedStamp = 0;  // the collider's change stamp when `pose` was last checked
    ObjectOwner owner;
};

struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    Ref<Rigidbody> ref;
    std::uint64_t seq = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderSlot*> children;  // in compound child order
    ObjectOwner owner;
    glm::vec3 writtenPosition{0.0f};  // the pose last written to (or read from) the transform
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 preStepVelocity{0.0f};
};

// A touching pair of colliders, keyed by their join order (lower first).
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct PairRecord {
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
    bool trigger = false;
    // Which sides have been told of the contact: only they are told when it ends.
    bool aHeard = false;
    bool bHeard = false;
};

// Leaves out, before any contact is computed, the pairs that can neither push anything nor be
// reported: two solid colliders of which neither moves by physics (a walking character's
// kinematic body against the map), two static colliders, and a collider against a layer it
// excludes. On a map full of boxes with characters walking on it, most pairs are of that kind.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

struct WorldState {
    WorldState();
    ~WorldState();

    PairFilter pairFilter;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btSphereShape placeholder{0.05f};  // the shape of a body with no solid collider

    std::map<std::uint64_t, std::unique_ptr<ColliderSlot>> colliders;
    std::map<std::uint64_t, std::unique_ptr<BodySlot>> bodies;
    std::map<PairKey, PairRecord> touching;
    std::uint64_t nextSeq = 1;
};

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(float(v.x()), float(v.y()), float(v.z()));
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
inline btTransform ToBt(const ColliderPose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}

// The world's handle on a collider or body, for the physics sources outside PhysicsWorld.
struct Access {
    static ColliderSlot* Slot(const Collider& c) { return c.slot_; }
    static BodySlot* Slot(const Rigidbody& rb) { return rb.slot_; }
};

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry);
// The collider behind a Bullet object and (for a compound) child index; null when unknown.
ColliderSlot* ResolveCollider(const btCollisionObject* object, int childIndex);
// Whether the collider behind `object` (when it is a collider of its own) excludes the layer of
// `other` (a collider's object, or a body's object for a compound).
bool Excludes(const btCollisionObject* object, const btCollisionObject* other);

// The body a Bullet object moves with: its own (a compound), or the one a trigger rides on.
const BodySlot* BodyOf(const btCollisionObject* object);

// Whether a query with this mask and trigger rule may report the collider.
bool Accepts(const ColliderSlot& slot, std::uint32_t layerMask, bool hitTriggers);

}  // namespace skirmish::engine::physics_detail

namespace skirmish::engine {
// Checks a size given to a collider setter; logs and answers false for a negative or non-finite
// value.
bool CheckColliderSize(const Component& collider, const char* what, float value);

}  // namespace skirmish::engine
