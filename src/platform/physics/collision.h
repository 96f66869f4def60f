#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace skirmish::engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};   // points from the other collider towards this one
    float separation = 0.0f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter hears: the other side of a new contact. The pointers are valid during the
// callback; hold a Ref to keep them.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null for a static collider
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};  // the other body's velocity minus this one's, before impact

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace skirmish::engine
