#pragma once

#include "data/item_catalogue.h"
#include "platform/core/object_template.h"
#include "platform/kit/kit_weapon.h"

namespace skirmish {

namespace engine {
class GameObject;
}

// A character as a standing soldier in its look, a rifle in its hands: the display on the
// character screen's stand, in the menus and the player's own body in the match. The model
// object carries the Animator (poses "Idle", "Ready", ...), the SoldierModel and a
// GunPlacementManager whose right hand holds the rifle.
engine::ObjectTemplate CharacterTemplate(const CharacterLook& look);

// A weapon skin's display model: the weapon's first-person model (the same parts, in the same
// order) in the skin's colours, without the hands, at display scale, with a WeaponSkinMats
// listing every part so the first-person weapon can copy it.
engine::ObjectTemplate WeaponSkinTemplate(const engine::KitWeaponDefinition& weapon,
                                          const SkinLook& look);

// The shipped catalogue with every character's and skin's `_skinprefab` made, or none (with a
// warning) when the catalogue or the kit's weapon set cannot be loaded.
ItemCatalogueAsset CatalogueWithModels();

}  // namespace skirmish
