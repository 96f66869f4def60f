#pragma once

#include <filesystem>
#include <vector>

#include "platform/kit/kit_weapon.h"

namespace skirmish {

// The stored weapon ids a fresh profile carries: "primaryWeapon" and "secondaryWeapon" hold a
// weapon's place in the player's weapon set, and these are their defaults.
inline constexpr int kDefaultPrimaryWeaponId = 5;
inline constexpr int kDefaultSecondaryWeaponId = 1;

// The player's weapon set, in weapon-id order. Strict loading; throws data::DataError naming
// the file and field for a missing or mistyped field, an unknown field, a value out of range,
// a repeated name, a gun with no magazine, or a default weapon id that names no gun.
std::vector<engine::KitWeaponDefinition> LoadKitWeapons(const std::filesystem::path& file);
// assets/kit_weapons.json.
std::filesystem::path KitWeaponsFile();

}  // namespace skirmish
