#pragma once

// Trigger and collision callbacks, worked out from Bullet's contact manifolds after each step.

#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/physics_internal.h"

namespace skirmish::engine::physics_detail {

// Compares the touching pairs after a step with those before it and calls OnTriggerEnter,
// OnTriggerExit and OnCollisionEnter on both sides, in the order the colliders joined the world.
void DeliverContacts(WorldState& state);
// Drops every pair the slot is part of; answers the partners of its trigger pairs.
std::vector<Ref<Collider>> ForgetPairs(WorldState& state, const ColliderSlot& slot);
// OnTriggerExit(left) for each partner still in the world.
void DeliverTriggerExits(const std::vector<Ref<Collider>>& partners, Collider& left);

}  // namespace skirmish::engine::physics_detail
