#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_layers.h"

namespace skirmish::engine {

class PhysicsWorld;

namespace physics_detail {
struct Access;
struct BodySlot;
}  // namespace physics_detail

// Makes its object a moving body. Every solid collider on the object or below it (up to the next
// Rigidbody) is part of the body. A dynamic body is moved by the simulation and writes its pose
// back to the transform after each physics step; moving its transform by hand teleports it. A
// kinematic body follows its transform instead (its velocity is derived from that motion) and
// pushes dynamic bodies without being pushed.
//
// The centre of mass is the object's origin. Values set while the body is inactive are kept and
// apply when it joins the world.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    explicit Rigidbody(float mass) { mass_ = mass; }
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Keeps the body upright: collisions and torques do not turn it.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Forces act on the centre of mass. Kinematic bodies ignore them.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly to nothing at `radius` (radius 0: no
    // fall-off). The direction is taken from a point `upwardsModifier` below the explosion, so a
    // positive modifier lifts bodies. Bodies farther than the radius are not pushed.
    void AddExplosionForce(float force, const glm::vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool isInWorld() const { return slot_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::Access;

    // Sets a property the Bullet body is built with, rebuilding it when it is in the world.
    void Change(bool& setting, bool value);

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    glm::vec3 velocity_{0.0f};  // kept while out of the world
    glm::vec3 angularVelocity_{0.0f};
    PhysicsWorld* world_ = nullptr;  // an engine facility: outlives every component
    physics_detail::BodySlot* slot_ = nullptr;
};

}  // namespace skirmish::engine
