/*
 * Chooses the attachment point, copies its position and rotation to the weapon model, then parents
 * the model to it.
 */
#include "player/gun_placement_manager.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace skirmish {

void GunPlacementManager::LoadWeapon(engine::GameObject* wd) {
    if (!wd) {
        return;
    }
    // Both flags must be true for the hand. They are read only here, so set them before the call.
    engine::GameObject* point = (hasWeapon && gunInHand) ? _rightHand.get() : _back.get();
    if (!point) {
        engine::Log::Warning("GunPlacementManager on '" + gameObject().name() +
                             "': no attachment point for '" + wd->name() + "'");
        return;
    }
    engine::Transform& weapon = wd->transform();
    weapon.SetPositionAndRotation(point->transform().position(), point->transform().rotation());
    weapon.SetParent(&point->transform(), true);
}

}  // namespace skirmish
