#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_contacts.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"

namespace skirmish::engine {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

constexpr int kAllGroups = btBroadphaseProxy::AllFilter;
constexpr float kAngularDamping = 0.05f;
constexpr btScalar kBroadphaseMargin = 0.5f;

btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Bit-identical bases (without a NaN, which never equals itself) are the same rotation, so
// the dearer comparison of the rotations (each derived from its matrix) is left for the poses
// that did turn.
bool SameBasisBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    for (int row = 0; row < 3; ++row) {
        const btScalar* x = a[row];
        const btScalar* y = b[row];
        if (std::memcmp(x, y, 3 * sizeof(btScalar)) != 0 || std::isnan(x[0]) ||
            std::isnan(x[1]) || std::isnan(x[2])) {
            return false;
        }
    }
    return true;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    if (!(a.getOrigin() == b.getOrigin())) {
        return false;
    }
    return SameBasisBits(a.getBasis(), b.getBasis()) || a.getRotation() == b.getRotation();
}

}  // namespace

namespace physics_detail {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (!a || !b) {
        return true;
    }
    if (physics_detail::Excludes(a, b) || physics_detail::Excludes(b, a)) {
        return false;
    }
    // Parts of one body never report each other (a soldier's sight trigger holds its own body
    // all the time), so Bullet need not work out how they touch.
    const BodySlot* bodyA = physics_detail::BodyOf(a);
    if (bodyA && bodyA == physics_detail::BodyOf(b)) {
        return false;
    }
    // Bullet marks every body of zero mass static, kinematic ones included: a static collider
    // here is one that is not kinematic.
    auto fixed = [](const btCollisionObject* o) {
        return o->isStaticObject() && !o->isKinematicObject();
    };
    const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    if (trigger) {
        // A trigger reports only when one side rides on a body.
        return !(fixed(a) && fixed(b));
    }
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
}

WorldState::WorldState() {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Only what moves needs its bounds worked out again at a step: Bullet's active objects
    // (bodies awake, kinematic bodies and the triggers riding on them, which never sleep).
    // The map's boxes sleep, and SyncTransforms updates the bounds of anything moved by hand.
    world.setForceUpdateAllAabbs(false);
    // A moving object's broadphase box is kept this much larger than the object, so a soldier
    // walking (and the wide sight trigger it carries) is put back in Bullet's tree every few
    // frames rather than at every one. Bullet keeps this in one variable for every world.
    gDbvtMargin = kBroadphaseMargin;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
}

WorldState::~WorldState() {
    // Bullet keeps raw pointers to everything added: take it all out before the slots go.
    for (auto& [seq, slot] : colliders) {
        if (slot->object) {
            world.removeCollisionObject(slot->object.get());
        }
    }
    for (auto& [seq, slot] : bodies) {
        world.removeRigidBody(slot->body.get());
    }
}

}  // namespace physics_detail

// ---------------------------------------------------------------- the engine's world

PhysicsWorld::PhysicsWorld(Engine& engine)
    : state_(std::make_unique<physics_detail::WorldState>()), engine_(&engine) {
    engine.AddFixedStepper(this);
}

PhysicsWorld::~PhysicsWorld() {
    Shutdown();
}

PhysicsWorld* PhysicsWorld::Find(const Engine& engine) {
    return engine.FindFacility<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    return engine.Facility<PhysicsWorld>();
}

void PhysicsWorld::Shutdown() {
    if (!state_) {
        return;
    }
    if (engine_) {
        engine_->RemoveFixedStepper(this);
        engine_ = nullptr;
    }
    // Whatever is still registered (objects of the persistent scene torn down after the world)
    // simply finds no world any more.
    for (auto& [seq, slot] : state_->colliders) {
        slot->collider->slot_ = nullptr;
    }
    for (auto& [seq, slot] : state_->bodies) {
        slot->rigidbody->velocity_ = ToGlm(slot->body->getLinearVelocity());
        slot->rigidbody->slot_ = nullptr;
    }
    state_.reset();
}

glm::vec3 PhysicsWorld::gravity() const {
    return state_ ? ToGlm(state_->world.getGravity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (state_) {
        state_->world.setGravity(ToBt(gravity));
    }
}

int PhysicsWorld::colliderCount() const {
    return state_ ? static_cast<int>(state_->colliders.size()) : 0;
}

int PhysicsWorld::bodyCount() const {
    return state_ ? static_cast<int>(state_->bodies.size()) : 0;
}

// ---------------------------------------------------------------- membership

// The nearest Rigidbody in the world on the collider's object or above it.
BodySlot* PhysicsWorld::FindBodyFor(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>()) {
            if (rb->slot_) {
                return rb->slot_;
            }
        }
    }
    return nullptr;
}

namespace {

void ApplyBodyProperties(BodySlot& slot, const btVector3& worldGravity) {
    Rigidbody& rb = *slot.rigidbody;
    btRigidBody& body = *slot.body;
    btCollisionShape* shape = body.getCollisionShape();
    if (rb.isKinematic()) {
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        shape->calculateLocalInertia(rb.mass(), inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(rb.mass(), inertia);
        body.updateInertiaTensor();
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(worldGravity);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    const float turn = rb.freezeRotation() ? 0.0f : 1.0f;
    body.setAngularFactor(btVector3(turn, turn, turn));
    body.setDamping(0.0f, kAngularDamping);
    // Small fast bodies (grenades, bombs) would pass through thin walls in one step without a
    // swept test.
    btVector3 lo;
    btVector3 hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    const float smallest = std::min({extent.x(), extent.y(), extent.z()}) * 0.5f;
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(smallest * 0.8f);
}

}  // namespace

// Puts a body back into Bullet after its shape or properties changed. Removing it first lets
// Bullet drop cached contact state that belonged to the old shape.
void PhysicsWorld::Rebuild(Rigidbody& rb) {
    BodySlot& slot = *rb.slot_;
    btDiscreteDynamicsWorld& world = state_->world;
    if (slot.body->isInWorld()) {
        world.removeRigidBody(slot.body.get());
    }
    if (slot.children.empty()) {
        slot.compound.reset();
        slot.body->setCollisionShape(&state_->placeholder);
    } else {
        auto compound =
            std::make_unique<btCompoundShape>(true, static_cast<int>(slot.children.size()));
        for (std::size_t i = 0; i < slot.children.size(); ++i) {
            ColliderSlot& child = *slot.children[i];
            child.childIndex = static_cast<int>(i);
            compound->addChildShape(child.pose, child.shape.get());
        }
        slot.body->setCollisionShape(compound.get());
        slot.compound = std::move(compound);
    }
    ApplyBodyProperties(slot, world.getGravity());
    // A body with no solid collider still falls and carries velocity, but touches nothing.
    const int group = slot.children.empty() ? 0 : kAllGroups;
    world.addRigidBody(slot.body.get(), group, group);
}

namespace {

// The collider's pose in its body's frame, both read from the live transforms so the two agree.
btTransform LocalPose(const btTransform& bodyInverse, const Collider& collider) {
    return bodyInverse * ToBt(collider.worldPose());
}
btTransform LocalPose(const BodySlot& body, const Collider& collider) {
    return LocalPose(PoseOf(body.rigidbody->transform()).inverse(), collider);
}

}  // namespace

void PhysicsWorld::Add(Collider& collider) {
    if (!state_ || collider.slot_) {
        return;
    }
    auto owned = std::make_unique<ColliderSlot>();
    ColliderSlot& slot = *owned;
    slot.collider = &collider;
    slot.ref.Reset(&collider);
    slot.seq = state_->nextSeq++;
    slot.geometry = collider.geometry();
    slot.shape = physics_detail::MakeShape(slot.geometry);
    slot.owner.collider = &slot;
    collider.slot_ = &slot;
    state_->colliders.emplace(slot.seq, std::move(owned));
    Attach(slot, FindBodyFor(collider));
}

// Joins a collider to a body (as part of its compound, or as a follower when it is a trigger)
// or to the static world.
void PhysicsWorld::Attach(ColliderSlot& slot, BodySlot* body) {
    slot.attached = body;
    slot.childIndex = -1;
    slot.syncedStamp = 0;  // looked at again on the next sync
    if (body && !slot.collider->isTrigger()) {
        slot.pose = LocalPose(*body, *slot.collider);
        body->children.push_back(&slot);
        Rebuild(*body->rigidbody);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(slot.shape.get());
    int flags = 0;
    if (slot.collider->isTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (body) {
        // A trigger that rides on a body: moved by its transform, awake so it notices statics.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Static colliders never test each other.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->forceActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    slot.pose = ToBt(slot.collider->worldPose());
    object->setWorldTransform(slot.pose);
    object->setInterpolationWorldTransform(slot.pose);
    object->setUserPointer(&slot.owner);
    slot.object = std::move(object);
    state_->world.addCollisionObject(slot.object.get(), kAllGroups, kAllGroups);
}

void PhysicsWorld::Detach(ColliderSlot& slot, bool rebuildBody) {
    if (slot.childIndex >= 0 && slot.attached) {
        BodySlot& body = *slot.attached;
        std::erase(body.children, &slot);
        slot.childIndex = -1;
        if (rebuildBody) {
            Rebuild(*body.rigidbody);
        }
    } else if (slot.object) {
        state_->world.removeCollisionObject(slot.object.get());
        slot.object.reset();
    }
    slot.attached = nullptr;
}

void PhysicsWorld::Remove(Collider& collider, bool notifyPartners) {
    if (!state_ || !collider.slot_) {
        return;
    }
    ColliderSlot& slot = *collider.slot_;
    Detach(slot, true);
    std::vector<Ref<Collider>> partners = physics_detail::ForgetPairs(*state_, slot);
    collider.slot_ = nullptr;
    state_->colliders.erase(slot.seq);
    // The side that stays hears that the leaving collider is gone.
    if (notifyPartners) {
        physics_detail::DeliverTriggerExits(partners, collider);
    }
}

// A collider that turns from trigger to solid (or back) leaves its trigger pairs as if it had
// left the world, then starts afresh.
void PhysicsWorld::Rebuild(Collider& collider) {
    ColliderSlot& slot = *collider.slot_;
    BodySlot* body = slot.attached;
    Detach(slot, true);
    const std::vector<Ref<Collider>> partners = physics_detail::ForgetPairs(*state_, slot);
    Attach(slot, body);
    physics_detail::DeliverTriggerExits(partners, collider);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (!state_ || rb.slot_) {
        return;
    }
    auto owned = std::make_unique<BodySlot>();
    BodySlot& slot = *owned;
    slot.rigidbody = &rb;
    slot.ref.Reset(&rb);
    slot.seq = state_->nextSeq++;
    slot.owner.body = &slot;
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &state_->placeholder);
    slot.body = std::make_unique<btRigidBody>(info);
    slot.body->setUserPointer(&slot.owner);
    const Transform& t = rb.transform();
    slot.body->setWorldTransform(PoseOf(t));
    slot.body->setInterpolationWorldTransform(PoseOf(t));
    slot.writtenPosition = t.position();
    slot.writtenRotation = t.rotation();
    slot.body->setLinearVelocity(ToBt(rb.velocity_));
    slot.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    rb.slot_ = &slot;
    state_->bodies.emplace(slot.seq, std::move(owned));
    Rebuild(rb);
    ReattachAll();
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (!state_ || !rb.slot_) {
        return;
    }
    BodySlot& slot = *rb.slot_;
    rb.velocity_ = ToGlm(slot.body->getLinearVelocity());
    rb.angularVelocity_ = ToGlm(slot.body->getAngularVelocity());
    rb.slot_ = nullptr;
    // Its colliders stay in the world, now static or on a body further up.
    for (auto& [seq, c] : state_->colliders) {
        if (c->attached == &slot) {
            Detach(*c, false);
        }
    }
    state_->world.removeRigidBody(slot.body.get());
    state_->bodies.erase(slot.seq);
    ReattachAll();
}

// Moves every collider whose nearest body changed (a body joined or left above it).
void PhysicsWorld::ReattachAll() {
    std::vector<BodySlot*> touched;
    for (auto& [seq, c] : state_->colliders) {
        BodySlot* wanted = FindBodyFor(*c->collider);
        if (wanted == c->attached && (c->object || c->childIndex >= 0)) {
            continue;
        }
        if (c->attached) {
            touched.push_back(c->attached);
        }
        Detach(*c, false);
        // Attach rebuilds the wanted body itself; only bodies that lost children need it here.
        Attach(*c, wanted);
    }
    for (BodySlot* body : touched) {
        if (body->rigidbody->slot_ == body) {
            Rebuild(*body->rigidbody);
        }
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncTransforms() {
    if (!state_) {
        return;
    }
    syncedFrame_ = engine_ ? engine_->time().frameCount : syncedFrame_;
    btDiscreteDynamicsWorld& world = state_->world;
    for (auto& [seq, slot] : state_->bodies) {
        btRigidBody& body = *slot->body;
        const Transform& t = slot->rigidbody->transform();
        const glm::vec3 position = t.position();
        const glm::quat rotation = t.rotation();
        bool moved = false;
        if (slot->rigidbody->isKinematic()) {
            // Bullet derives the kinematic velocity from this pose at the step.
            const btTransform pose(ToBt(rotation), ToBt(position));
            moved = !SamePose(pose, body.getWorldTransform());
            body.setWorldTransform(pose);
        } else if (position != slot->writtenPosition || rotation != slot->writtenRotation) {
            // Moved by hand: a teleport, velocity kept.
            const btTransform pose(ToBt(rotation), ToBt(position));
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
            moved = true;
        }
        slot->writtenPosition = position;
        slot->writtenRotation = rotation;
        bool reshaped = false;
        const btTransform bodyInverse = btTransform(ToBt(rotation), ToBt(position)).inverse();
        for (ColliderSlot* child : slot->children) {
            // The body is on the child's transform chain, so an unchanged stamp means neither
            // the child's shape nor its pose in the body's frame can have changed.
            const std::uint64_t stamp = child->collider->changeStamp();
            if (stamp == child->syncedStamp) {
                continue;
            }
            child->syncedStamp = stamp;
            const ColliderGeometry geometry = child->collider->geometry();
            if (!(geometry == child->geometry)) {
                child->geometry = geometry;
                child->shape = physics_detail::MakeShape(geometry);
                reshaped = true;
            }
            const btTransform local = LocalPose(bodyInverse, *child->collider);
            if (!SamePose(local, child->pose)) {
                child->pose = local;
                if (slot->compound && !reshaped) {
                    slot->compound->updateChildTransform(child->childIndex, local, false);
                }
                moved = true;
            }
        }
        if (reshaped) {
            Rebuild(*slot->rigidbody);
        } else if (moved) {
            if (slot->compound) {
                slot->compound->recalculateLocalAabb();
            }
            world.updateSingleAabb(&body);
        }
    }
    for (auto& [seq, slot] : state_->colliders) {
        if (!slot->object) {
            continue;
        }
        // Most colliders are the map's static boxes: nothing to do unless something moved or
        // resized them (or a parent of theirs) since the last look.
        const std::uint64_t stamp = slot->collider->changeStamp();
        if (stamp == slot->syncedStamp) {
            continue;
        }
        slot->syncedStamp = stamp;
        const ColliderGeometry geometry = slot->collider->geometry();
        if (!(geometry == slot->geometry)) {
            slot->geometry = geometry;
            BodySlot* body = slot->attached;
            Detach(*slot, true);
            slot->shape = physics_detail::MakeShape(geometry);
            Attach(*slot, body);
            continue;
        }
        const btTransform pose = ToBt(slot->collider->worldPose());
        if (!SamePose(pose, slot->pose)) {
            slot->pose = pose;
            slot->object->setWorldTransform(pose);
            slot->object->setInterpolationWorldTransform(pose);
            world.updateSingleAabb(slot->object.get());
        }
    }
}

void PhysicsWorld::SyncIfStale() {
    if (engine_ && engine_->time().frameCount != syncedFrame_) {
        SyncTransforms();
    }
}

void PhysicsWorld::StepPhysics(double fixedDeltaTime) {
    if (!state_) {
        return;
    }
    SyncTransforms();
    for (auto& [seq, slot] : state_->bodies) {
        slot->preStepVelocity = ToGlm(slot->body->getLinearVelocity());
    }
    const btScalar h = static_cast<btScalar>(fixedDeltaTime);
    state_->world.stepSimulation(h, 0, h);
    for (auto& [seq, slot] : state_->bodies) {
        btRigidBody& body = *slot->body;
        if (slot->rigidbody->isKinematic() || !body.isActive()) {
            continue;
        }
        Transform& t = slot->rigidbody->transform();
        const btTransform& pose = body.getWorldTransform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        slot->writtenPosition = t.position();
        slot->writtenRotation = t.rotation();
    }
    physics_detail::DeliverContacts(*state_);
}

}  // namespace skirmish::engine
