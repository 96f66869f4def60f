/*
 * Static front for the current engine's physics world. Each call looks the world up through
 * World() and passes its arguments on unchanged, so no state is kept here and a change of current
 * engine takes effect at the next call. The defaults for distance, mask and trigger rule sit in
 * the header's declarations, so each argument has a value by the time it arrives here.
 */
#include "platform/physics/physics.h"

namespace skirmish::engine {

// Looked up per call rather than kept in a static, which could go on referring to an engine that
// is gone.
PhysicsWorld& Physics::World() {
    return PhysicsWorld::Of(Engine::Current());
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::RayBlocked(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().RayBlocked(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(const glm::vec3& origin, float radius,
                                              const glm::vec3& direction, float maxDistance,
                                              std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

// A copy: changing the returned vector leaves the world as it is.
glm::vec3 Physics::gravity() {
    return World().gravity();
}
void Physics::SetGravity(const glm::vec3& gravity) {
    World().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers();
}
// Queries that leave their trigger rule at UseGlobal follow this setting, so it affects callers
// well beyond the one that sets it.
void Physics::SetQueriesHitTriggers(bool hit) {
    World().SetQueriesHitTriggers(hit);
}
void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace skirmish::engine
