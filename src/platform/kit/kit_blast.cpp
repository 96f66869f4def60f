/*
 * Works out what an explosion does in three independent steps that share no state: which colliders
 * it reaches, what share of the damage a distance leaves, and how a body is pushed. The caller
 * combines them and deals the damage itself.
 */
#include "platform/kit/kit_blast.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace skirmish::engine {

std::vector<BlastReach> FindBlastReach(const glm::vec3& center, float radius,
                                       std::uint32_t searchMask, const GameObject* source) {
    std::vector<BlastReach> reached;
    // Refs first: the caller's damage may switch off or remove what is still to be visited.
    std::vector<Ref<Collider>> candidates;
    for (Collider* c :
         Physics::OverlapSphere(center, radius, searchMask, QueryTriggerInteraction::Ignore)) {
        candidates.emplace_back(c);
    }
    for (const Ref<Collider>& ref : candidates) {
        Collider* c = ref.get();
        if (c == nullptr || &c->gameObject() == source) {
            continue;
        }
        const glm::vec3 offset = c->transform().position() - center;
        const float distance = glm::length(offset);
        if (!(distance > 0.0f)) {
            continue;  // no direction to look in: a ray would hit nothing
        }
        const glm::vec3 direction = offset / distance;
        // Twice the radius, because a large collider can overlap the sphere with its origin
        // outside: at radius 5, an origin 8 away still needs a ray longer than 5.
        const auto hit = Physics::Raycast(center, direction, 2.0f * radius);
        if (!hit || hit->collider != c) {
            continue;
        }
        reached.push_back(BlastReach{ref, direction, distance});
    }
    return reached;
}

float BlastFalloff(float distance, float radius) {
    if (!(radius > 0.0f)) {
        return 0.0f;
    }
    // At radius 5, distance 2.5 gives 0.5, and 7.5 gives -0.5, clamped to 0.
    return std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
}

void PushFromBlast(GameObject& target, const glm::vec3& center, float forcePerMass, float radius,
                   float upwardsModifier, std::string_view unpushedTag) {
    if (target.CompareTag(unpushedTag)) {
        return;
    }
    if (Rigidbody* body = target.GetComponent<Rigidbody>()) {
        // Scaling by mass makes light and heavy bodies gain the same speed at equal distance.
        body->AddExplosionForce(forcePerMass * body->mass(), center, radius, upwardsModifier,
                                ForceMode::Impulse);
    }
}

}  // namespace skirmish::engine
