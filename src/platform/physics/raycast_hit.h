#pragma once

#include <glm/glm.hpp>

namespace skirmish::engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or sweep. The pointers are valid until the world changes (at the latest the
// end of the frame); hold a Ref to keep them longer.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // along the ray; for a sweep, how far the sphere's centre travelled
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;  // its attached body, if any
};

}  // namespace skirmish::engine
