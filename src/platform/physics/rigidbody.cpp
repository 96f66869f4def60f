/*
 * Keeps a body's settings on the component and passes them to a Bullet body while slot_ is set.
 * Enabling joins the engine's PhysicsWorld; disabling or destruction leaves it. Mass and the flags
 * that go through Change rebuild the Bullet body, velocities are written straight to it, and
 * forces reach it only while it is in the world and not kinematic.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace skirmish::engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::~Rigidbody() {
    // world_ stays null until the first OnEnable, so a component that was never enabled has
    // nothing to leave.
    if (PhysicsWorld* world = world_; world && slot_) {
        world->Remove(*this);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::Of(engine());
    world_ = &world;
    world.Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = world_; world && slot_) {
        world->Remove(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    // The negated comparison also refuses NaN, which compares false with everything; infinity
    // needs the second test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': mass must be above 0, got " +
                     std::to_string(mass) + "; kept " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    if (PhysicsWorld* world = world_; world && slot_) {
        world->Rebuild(*this);
    }
}

glm::vec3 Rigidbody::velocity() const {
    // The simulation changes the velocity as it steps, so Bullet's value is the current one while
    // the body is in the world.
    return slot_ ? ToGlm(slot_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': velocity is not finite; ignored");
        return;
    }
    velocity_ = velocity;
    if (slot_) {
        // Bullet lets resting bodies sleep and does not move them; without waking it, the new
        // velocity would have no effect.
        slot_->body->activate(true);
        slot_->body->setLinearVelocity(ToBt(velocity));
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return slot_ ? ToGlm(slot_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Warning("Rigidbody on '" + gameObject().name() +
                     "': angular velocity is not finite; ignored");
        return;
    }
    angularVelocity_ = velocity;
    if (slot_) {
        slot_->body->activate(true);
        slot_->body->setAngularVelocity(ToBt(velocity));
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    Change(kinematic_, kinematic);
}
void Rigidbody::SetUseGravity(bool use) {
    Change(useGravity_, use);
}
void Rigidbody::SetFreezeRotation(bool freeze) {
    Change(freezeRotation_, freeze);
}

void Rigidbody::Change(bool& setting, bool value) {
    if (setting == value) {
        return;
    }
    // Stored before Rebuild, which is handed only the component and so must find the new value
    // there.
    setting = value;
    if (PhysicsWorld* world = world_; world && slot_) {
        world->Rebuild(*this);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // A body out of the world or moved by its transform has nothing for a force to act on.
    if (!slot_ || kinematic_) {
        return;
    }
    if (!Finite(force)) {
        Log::Warning("Rigidbody on '" + gameObject().name() + "': force is not finite; ignored");
        return;
    }
    btRigidBody& body = *slot_->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: mass 2 and
            // acceleration 3 apply a force of 6, which accelerates the body by 3.
            body.applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force));
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!slot_ || kinematic_) {
        return;
    }
    const glm::vec3 centre = ToGlm(slot_->body->getWorldTransform().getOrigin());
    const float distance = glm::length(centre - position);
    if (radius > 0.0f && distance >= radius) {
        return;
    }
    // Measured from the real blast position, not the lowered one: radius 10 and distance 4 leave
    // 0.6 of the force. A radius of 0 or less gives the full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Seen from below the blast, bodies beside it are thrown up as well as out.
    const glm::vec3 from = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 direction = centre - from;
    const float length = glm::length(direction);
    // A centre lying on the lowered point has no direction, and dividing by its length would give
    // NaN, so it is pushed straight up.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

}  // namespace skirmish::engine
