/*
 * Gives game code static shortcuts to the current engine's physics world, so it can query without
 * holding a PhysicsWorld. The class keeps no state: gravity and the trigger setting live in the
 * world that is current at the call. Rays and sweeps leave out the ignore-raycast layer by
 * default, while the sphere overlap takes in all layers.
 */
#pragma once

#include <optional>
#include <vector>

#include "platform/physics/physics_world.h"

namespace skirmish::engine {

// The current engine's physics queries, in the spelling game code expects. See PhysicsWorld for
// what each one reports.
class Physics {
public:
    // Taken from the world so that both agree on the value that means no distance limit.
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    // layerMask is a set of bits, not a layer number: a plain 11 selects layers 0, 1 and 3 (1 + 2
    // + 8), while LayerMask::Layer(11) gives 2048, the player's layer alone.
    static std::optional<RaycastHit> Raycast(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool RayBlocked(const glm::vec3& origin, const glm::vec3& direction,
                           float maxDistance = kInfinity,
                           std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> SphereCast(
        const glm::vec3& origin, float radius, const glm::vec3& direction,
        float maxDistance = kInfinity, std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The default mask includes layer 2, which the ray queries skip. The results are plain
    // pointers; hold a Ref to keep one.
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, std::uint32_t layerMask = LayerMask::kEverything,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void SyncTransforms();

private:
    static PhysicsWorld& World();
};

}  // namespace skirmish::engine
