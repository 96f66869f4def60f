/*
 * Builds small physics scenes in code for tests and records the contact callbacks they cause. A
 * test places objects through PhysicsFixture, advances its engine with Steps, and reads the events
 * of a ContactLog component it has added to an object.
 */
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace skirmish::engine::testing {

// Notes every contact callback as "Enter:other", "Exit:other" or "Hit:other" (object names).
class ContactLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("Hit", *collision.collider);
        last = collision;
    }
    std::vector<std::string> events;
    // Written by collisions alone; trigger events leave it as it is, so before the first hit it
    // holds a default Collision.
    Collision last;

private:
    void Note(const char* what, const Collider& other) {
        events.push_back(std::string(what) + ":" + other.gameObject().name());
    }
};

// A small world built in code: boxes, balls and bodies at given places.
class PhysicsFixture {
public:
    PhysicsFixture() : scene(engine.CreateLiveScene("physics")) {}

    GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                    int layer = 0, bool trigger = false) {
        GameObject* o = scene.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>(size, glm::vec3(0.0f), trigger);
        return o;
    }

    // A ball with a body; kinematic ones follow their transform.
    GameObject* Ball(const std::string& name, const glm::vec3& position, float radius,
                     bool kinematic = false, int layer = 0) {
        GameObject* o = scene.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<SphereCollider>(radius);
        o->AddComponent<Rigidbody>()->SetKinematic(kinematic);
        return o;
    }

    // Each tick is given the same 0.02, so Steps(50) passes 1.0 in all however fast the test runs.
    // Zero or a negative n does nothing.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(0.02);
        }
    }

    // Must stay declared before scene: members are built in declaration order, and the constructor
    // calls engine to get scene.
    Engine engine;
    Scene& scene;
};

}  // namespace skirmish::engine::testing
