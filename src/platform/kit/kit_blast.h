#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ref.h"

namespace skirmish::engine {

class Collider;
class GameObject;

// One collider an explosion reaches.
struct BlastReach {
    Ref<Collider> collider;
    glm::vec3 direction{0.0f};  // unit, from the centre towards the collider's origin
    float distance = 0.0f;      // from the centre to the collider's origin
};

// Colliders an explosion at `center` reaches: solid colliders within `radius` on `searchMask`,
// not on `source` (the exploding object), for which a ray from the centre towards the
// collider's origin (up to twice the radius, default ray layers) meets that collider first.
// Anything standing in between shields it. In the order of the overlap query.
std::vector<BlastReach> FindBlastReach(const glm::vec3& center, float radius,
                                       std::uint32_t searchMask, const GameObject* source);

// The share of the centre damage at `distance`: 1 at the centre, falling linearly to 0 at the
// radius and beyond.
float BlastFalloff(float distance, float radius);

// Pushes the body on `target`'s object away from `center` with an impulse of `forcePerMass` per
// unit of its mass, fading to nothing at `radius`, lifted by `upwardsModifier`. Objects tagged
// `unpushedTag` (flying explosives, which must keep their course) and objects without a body
// are left alone.
void PushFromBlast(GameObject& target, const glm::vec3& center, float forcePerMass, float radius,
                   float upwardsModifier, std::string_view unpushedTag);

}  // namespace skirmish::engine
