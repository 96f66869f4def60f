/*
 * Any collider's entry enables the referenced box collider; with the reference empty nothing
 * happens.
 */
#include "player/edge_climb_trigger_activate.h"

#include "platform/physics/box_collider.h"

namespace skirmish {

void EdgeClimbTriggerActivate::OnTriggerEnter(engine::Collider& other) {
    if (engine::BoxCollider* trigger = triggerToActivate.get()) {
        trigger->SetEnabled(true);
    }
}

}  // namespace skirmish
