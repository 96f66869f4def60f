#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/raycast_hit.h"

namespace skirmish::engine {

class Collider;
class Rigidbody;

namespace physics_detail {
struct BodySlot;
struct ColliderSlot;
struct WorldState;
}  // namespace physics_detail

// The engine's physics: one per Engine, made on first use by PhysicsWorld::Of. It is one of the
// engine's facilities, so it outlives every scene (colliders leaving during teardown still find
// it) and dies with its engine. It steps at every fixed step of the engine (FixedUpdate, then this
// step, then the trigger and collision callbacks). Colliders and bodies find it themselves when
// they are enabled.
//
// Queries see transforms as of the last physics step or of the first query of the current frame,
// whichever came later; call SyncTransforms() after moving colliders by hand mid-frame. Colliders
// made active mid-frame are placed where their object is at that moment.
class PhysicsWorld final : public FixedStepper {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, made on the first call.
    static PhysicsWorld& Of(Engine& engine);
    // The engine's world, or null when nothing has used physics yet.
    static PhysicsWorld* Find(const Engine& engine);

    void StepPhysics(double fixedDeltaTime) override;
    void SyncTransforms();

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // The nearest collider along the ray within maxDistance. A collider the ray starts inside is
    // not hit. A zero direction hits nothing.
    std::optional<RaycastHit> Raycast(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether Raycast would hit anything, answered at the first collider found: for sight
    // lines, which need no more than that.
    bool RayBlocked(const glm::vec3& origin, const glm::vec3& direction,
                    float maxDistance = kInfinity,
                    std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first (one hit per collider).
    std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; colliders it overlaps at its start are not hit.
    std::optional<RaycastHit> SphereCast(
        const glm::vec3& origin, float radius, const glm::vec3& direction,
        float maxDistance = kInfinity, std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in the order they joined the world.
    std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, std::uint32_t layerMask = LayerMask::kEverything,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    int colliderCount() const;
    int bodyCount() const;

private:
    friend class Collider;
    friend class Rigidbody;

    void Add(Collider& collider);
    // notifyPartners false: the collider is being freed and cannot be handed to anyone.
    void Remove(Collider& collider, bool notifyPartners = true);
    void Rebuild(Collider& collider);  // after a change of kind (trigger or solid)
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Rebuild(Rigidbody& body);  // after a change of shape, mass, kinematic state or gravity
    void Attach(physics_detail::ColliderSlot& slot, physics_detail::BodySlot* body);
    void Detach(physics_detail::ColliderSlot& slot, bool rebuildBody);
    void ReattachAll();
    static physics_detail::BodySlot* FindBodyFor(const Collider& collider);
    void SyncIfStale();
    bool StartQuery(const char* name, const glm::vec3& origin, const glm::vec3& direction,
                    float distance, float radius = 0.0f);
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    void Shutdown();

    std::unique_ptr<physics_detail::WorldState> state_;
    Engine* engine_ = nullptr;
    bool queriesHitTriggers_ = true;
    std::int64_t syncedFrame_ = -1;
};

}  // namespace skirmish::engine
