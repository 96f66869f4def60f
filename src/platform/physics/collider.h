#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

class PhysicsWorld;
class Rigidbody;

namespace physics_detail {
struct Access;
struct ColliderSlot;
}  // namespace physics_detail

enum class ColliderShape { Box, Sphere, Capsule };

// A collider's shape at world scale, centred on the collider's own origin.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, capsule
    float halfHeight = 0.0f;      // capsule: half the distance between its two end-sphere centres
    int direction = 1;            // capsule axis: 0 = X, 1 = Y, 2 = Z

    bool operator==(const ColliderGeometry&) const = default;
};

// Where a collider's shape sits in the world: its object's position and rotation, moved by the
// scaled centre offset.
struct ColliderPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A shape on a scene object that takes part in physics: solid colliders block bodies and
// queries, triggers only report what enters and leaves them. A collider belongs to the nearest
// enabled Rigidbody on its object or above it (attachedRigidbody); without one it is static and
// follows its transform at each physics step.
//
// It joins the engine's physics world when it becomes active and enabled, and leaves it at once
// when disabled, deactivated or destroyed. Leaving while touching a trigger sends OnTriggerExit to
// the side that stays (the leaving side is being switched off and hears nothing), so occupancy
// counts never hold a collider that is gone; coming back inside a trigger sends a fresh
// OnTriggerEnter.
//
// Trigger and collision callbacks follow the usual rules: a trigger pair reports when at least
// one side has a Rigidbody (kinematic counts), a collision pair when at least one side has a
// non-kinematic Rigidbody; colliders of one Rigidbody never report each other. Callbacks go to the
// components of the collider's object and, if different, of its Rigidbody's object.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center) {
        center_ = center;
        MarkShapeChanged();
    }

    // Layers this collider never makes contact with (no push, no trigger or collision call),
    // whatever the other side says; queries are not affected. A collider of a rigid body's
    // compound is judged by its body's layer. Nothing is excluded by default. Contacts are
    // judged when they begin: a change re-joins the collider to the world.
    std::uint32_t excludeLayers() const { return excludeLayers_; }
    void SetExcludeLayers(std::uint32_t layers);

    // The Rigidbody this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is part of the physics world.
    bool isInWorld() const { return slot_ != nullptr; }

    ColliderPose worldPose() const;
    // The shape at world scale (the object's lossy scale applied to the collider's sizes).
    virtual ColliderGeometry geometry() const = 0;
    // The point of the collider nearest to `point`; the point itself when it lies inside.
    glm::vec3 ClosestPoint(const glm::vec3& point) const;

    void OnEnable() override;
    void OnDisable() override;

    // Changes whenever the world pose or the world-scale geometry may have changed: the
    // transform chain's stamp or the collider's own sizes, whichever changed last.
    std::uint64_t changeStamp() const;

protected:
    // Absolute lossy scale of the object.
    glm::vec3 worldScale() const;
    // Every setter of a size, radius, height, axis or centre calls this.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct physics_detail::Access;

    bool isTrigger_ = false;
    std::uint32_t excludeLayers_ = 0;
    glm::vec3 center_{0.0f};
    std::uint64_t shapeStamp_ = 0;
    PhysicsWorld* world_ = nullptr;  // an engine facility: outlives every component
    physics_detail::ColliderSlot* slot_ = nullptr;
};

// The point of `geometry` posed at `pose` nearest to `point` (the point itself when inside).
glm::vec3 ClosestPointOn(const ColliderGeometry& geometry, const ColliderPose& pose,
                         const glm::vec3& point);

}  // namespace skirmish::engine
