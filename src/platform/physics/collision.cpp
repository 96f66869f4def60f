/*
 * Answers the object and transform behind a collision's other collider, or null when that collider
 * pointer is null.
 */
#include "platform/physics/collision.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace skirmish::engine {

GameObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace skirmish::engine
