#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

// Ray, sweep and overlap queries of the physics world.

namespace skirmish::engine {

using physics_detail::Accepts;
using physics_detail::ColliderSlot;
using physics_detail::ObjectOwner;
using physics_detail::ResolveCollider;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Long enough for any map, short enough that Bullet's float maths stays exact.
constexpr float kLongestQuery = 100000.0f;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Checks a query's input. A bad one is the caller's mistake: say so, and hit nothing.
bool ValidQuery(const char* name, const glm::vec3& origin, const glm::vec3& direction,
                float distance, float radius = 0.0f) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || !std::isfinite(radius)) {
        Log::Warning(std::string("Physics.") + name + ": origin, direction, distance or radius " +
                     "is not a number; nothing hit");
        return false;
    }
    if (radius < 0.0f) {
        Log::Warning(std::string("Physics.") + name + ": radius " + std::to_string(radius) +
                     " is negative; nothing hit");
        return false;
    }
    return distance > 0.0f && glm::length(direction) > 1e-6f;
}

// Broadphase test shared by the ray and sweep callbacks: a Bullet object is worth a closer look
// when some collider of it passes the mask and trigger rule.
bool AnyAccepted(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
    if (!owner) {
        return false;
    }
    if (owner->collider) {
        return Accepts(*owner->collider, mask, triggers);
    }
    return std::any_of(owner->body->children.begin(), owner->body->children.end(),
                       [&](const ColliderSlot* c) { return Accepts(*c, mask, triggers); });
}

// The collider's pose as Bullet holds it (a compound child's is relative to its body).
btTransform PoseOf(const ColliderSlot& slot, const btCollisionObject& object) {
    return slot.childIndex >= 0 ? object.getWorldTransform() * slot.pose
                                : object.getWorldTransform();
}

bool Overlaps(const ColliderSlot& slot, const btCollisionObject& object, const glm::vec3& center,
              float radius) {
    const btTransform pose = PoseOf(slot, object);
    const ColliderPose p{ToGlm(pose.getOrigin()), ToGlm(pose.getRotation())};
    const glm::vec3 nearest = ClosestPointOn(slot.geometry, p, center);
    const glm::vec3 offset = nearest - center;
    return glm::dot(offset, offset) <= radius * radius;
}

int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    // For a compound Bullet reports the child in the triangle index.
    return info ? info->m_triangleIndex : -1;
}

// Bullet reports a collider only when it is nearer than the nearest hit so far. Keeping the bound
// one step past that hit lets a collider hit at exactly the same distance through too, so that
// Better, not the order Bullet walks its trees in, picks between them (a sweep along the seam
// of two floor boxes touches both at once).
btScalar JustPast(btScalar fraction) {
    return std::nextafter(fraction, btScalar(2));
}

struct Hit {
    ColliderSlot* slot = nullptr;
    float fraction = 1.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// Closer hits win; among equal ones the collider that joined first, so results never depend on
// Bullet's tree order.
bool Better(const Hit& candidate, const Hit& current) {
    if (!current.slot) {
        return true;
    }
    return candidate.fraction != current.fraction ? candidate.fraction < current.fraction
                                                  : candidate.slot->seq < current.slot->seq;
}

// What a ray query keeps: the nearest hit, every collider's nearest hit, or only the first hit
// found (Bullet stops looking once the bound is zero).
enum class RayKeeps { Nearest, All, First };

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers,
                RayKeeps keeps)
        : from(from), to(to), mask(mask), triggers(triggers), keeps(keeps) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AnyAccepted(proxy, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderSlot* slot = ResolveCollider(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
        // A ray that starts inside a collider does not see it (a blast ray leaving its own
        // grenade); Bullet mostly agrees, this makes it certain.
        if (!slot || !Accepts(*slot, mask, triggers) ||
            Overlaps(*slot, *r.m_collisionObject, ToGlm(from), 0.0f)) {
            return m_closestHitFraction;
        }
        Hit hit;
        hit.slot = slot;
        hit.fraction = float(r.m_hitFraction);
        hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        hit.normal = glm::normalize(ToGlm(n));
        if (keeps == RayKeeps::First) {
            best = hit;
            m_closestHitFraction = 0.0f;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        if (keeps == RayKeeps::All) {
            auto [it, fresh] = hits.emplace(slot->seq, hit);
            if (!fresh && hit.fraction < it->second.fraction) {
                it->second = hit;
            }
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // keep looking along the whole ray
        }
        if (Better(hit, best)) {
            best = hit;
            m_closestHitFraction = JustPast(r.m_hitFraction);
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }

    btVector3 from;
    btVector3 to;
    std::uint32_t mask;
    bool triggers;
    RayKeeps keeps;
    Hit best;
    std::map<std::uint64_t, Hit> hits;  // RayKeeps::All: the nearest hit of each collider
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const glm::vec3& origin, float radius, std::uint32_t mask, bool triggers)
        : origin(origin), radius(radius), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AnyAccepted(proxy, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        ColliderSlot* slot =
            ResolveCollider(r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo));
        // What the sphere already overlaps where it starts is not in its way.
        if (!slot || !Accepts(*slot, mask, triggers) ||
            Overlaps(*slot, *r.m_hitCollisionObject, origin, radius)) {
            return m_closestHitFraction;
        }
        Hit hit;
        hit.slot = slot;
        hit.fraction = float(r.m_hitFraction);
        hit.point = ToGlm(r.m_hitPointLocal);  // Bullet hands sweep hit points in world space
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        hit.normal = glm::normalize(ToGlm(n));
        if (Better(hit, best)) {
            best = hit;
            m_closestHitFraction = JustPast(r.m_hitFraction);
        }
        return m_closestHitFraction;
    }

    glm::vec3 origin;
    float radius;
    std::uint32_t mask;
    bool triggers;
    Hit best;
};

RaycastHit ToRaycastHit(const Hit& hit, float length) {
    RaycastHit out;
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.fraction * length;
    out.collider = hit.slot->collider;
    out.transform = &hit.slot->collider->transform();
    out.rigidbody = hit.slot->attached ? hit.slot->attached->rigidbody : nullptr;
    return out;
}

struct Ray {
    btVector3 from;
    btVector3 to;
    float length;
};

Ray MakeRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    const float length = std::min(maxDistance, kLongestQuery);
    return Ray{ToBt(origin), ToBt(origin + glm::normalize(direction) * length), length};
}

RayCallback CastRay(const btCollisionWorld& world, const Ray& ray, std::uint32_t mask,
                    bool triggers, RayKeeps keeps) {
    RayCallback callback(ray.from, ray.to, mask, triggers, keeps);
    world.rayTest(ray.from, ray.to, callback);
    return callback;
}

}  // namespace

// A query may run when the world is up and its input is sound; it then sees every collider
// where it stands now.
bool PhysicsWorld::StartQuery(const char* name, const glm::vec3& origin, const glm::vec3& direction,
                              float distance, float radius) {
    if (!state_ || !ValidQuery(name, origin, direction, distance, radius)) {
        return false;
    }
    SyncIfStale();
    return true;
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return queriesHitTriggers_;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    if (!StartQuery("Raycast", origin, direction, maxDistance)) {
        return std::nullopt;
    }
    const Ray ray = MakeRay(origin, direction, maxDistance);
    const RayCallback callback =
        CastRay(state_->world, ray, layerMask, HitsTriggers(triggers), RayKeeps::Nearest);
    if (!callback.best.slot) {
        return std::nullopt;
    }
    return ToRaycastHit(callback.best, ray.length);
}

bool PhysicsWorld::RayBlocked(const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers) {
    if (!StartQuery("RayBlocked", origin, direction, maxDistance)) {
        return false;
    }
    const Ray ray = MakeRay(origin, direction, maxDistance);
    return CastRay(state_->world, ray, layerMask, HitsTriggers(triggers), RayKeeps::First)
               .best.slot != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> result;
    if (!StartQuery("RaycastAll", origin, direction, maxDistance)) {
        return result;
    }
    const Ray ray = MakeRay(origin, direction, maxDistance);
    const RayCallback callback =
        CastRay(state_->world, ray, layerMask, HitsTriggers(triggers), RayKeeps::All);
    std::vector<Hit> hits;
    for (const auto& [seq, hit] : callback.hits) {
        hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return Better(a, b); });
    for (const Hit& hit : hits) {
        result.push_back(ToRaycastHit(hit, ray.length));
    }
    return result;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!StartQuery("SphereCast", origin, direction, maxDistance, radius)) {
        return std::nullopt;
    }
    const Ray ray = MakeRay(origin, direction, maxDistance);
    btSphereShape sphere(std::max(radius, 0.0001f));
    const btQuaternion still = btQuaternion::getIdentity();
    SweepCallback callback(origin, radius, layerMask, HitsTriggers(triggers));
    state_->world.convexSweepTest(&sphere, btTransform(still, ray.from), btTransform(still, ray.to),
                                  callback);
    if (!callback.best.slot) {
        return std::nullopt;
    }
    return ToRaycastHit(callback.best, ray.length);
}

namespace {

struct OverlapCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> objects;
};

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> result;
    if (!StartQuery("OverlapSphere", center, glm::vec3(0, 1, 0), 1.0f, radius)) {
        return result;
    }
    const bool hitTriggers = HitsTriggers(triggers);
    OverlapCallback candidates;
    const btVector3 extent(radius, radius, radius);
    state_->broadphase.aabbTest(ToBt(center) - extent, ToBt(center) + extent, candidates);
    // The exact test runs on the shapes as Bullet holds them, so it agrees with rays and sweeps.
    std::map<std::uint64_t, Collider*> found;
    for (const btCollisionObject* object : candidates.objects) {
        const auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
        if (!owner) {
            continue;
        }
        if (owner->collider) {
            const ColliderSlot& slot = *owner->collider;
            if (Accepts(slot, layerMask, hitTriggers) && Overlaps(slot, *object, center, radius)) {
                found.emplace(slot.seq, slot.collider);
            }
            continue;
        }
        for (const ColliderSlot* child : owner->body->children) {
            if (Accepts(*child, layerMask, hitTriggers) &&
                Overlaps(*child, *object, center, radius)) {
                found.emplace(child->seq, child->collider);
            }
        }
    }
    for (const auto& [seq, collider] : found) {
        result.push_back(collider);
    }
    return result;
}

}  // namespace skirmish::engine
