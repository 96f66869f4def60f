#pragma once

#include "data/item_catalogue.h"

namespace skirmish {

// A weapon of a weapon list with one of its skins.
struct WeaponChoice {
    int weapon = 0;  // index in the primary or secondary list
    int skin = 0;
    bool refused = false;  // the stored choice could not be used: this is the fallback
};

// The stored choice of a list ("SelectedPrimaryWeapon" and its skin, or the secondary pair)
// as a match may use it: a weapon or skin the catalogue does not hold, or a skin that is not
// owned, falls back to the first skin of the first weapon (what a fresh profile owns), with a
// warning naming the stored values. The first skin of the first weapon is never refused, so a
// fresh store that has not yet had its first-run unlocks still gets it without a warning.
WeaponChoice StoredWeaponChoice(const ItemCatalogue& catalogue, bool isPrimary);

// What the player carries into a match from one list: the weapon set's number and the skin.
struct EquippedWeapon {
    int weaponId = 0;                  // the weapon's place in the first-person weapon set
    const WeaponSkin* skin = nullptr;  // the skin to dress it in; none: the kit's own look
    const WeaponModelData* weapon = nullptr;
};

// The equipped weapon: "primaryWeapon" (or "secondaryWeapon") names the set's weapon, which the
// loadout screen keeps equal to the chosen weapon's `_weaponId` (never written: the chosen
// weapon's). A number the weapon set cannot
// carry (no such weapon, or not one of the list's guns) falls back to the chosen weapon's,
// with a warning. The skin is the stored choice's when it belongs to that weapon; a store that
// carries a weapon chosen some other way (an older store, a test) keeps the kit's own look.
EquippedWeapon StoredEquippedWeapon(const ItemCatalogue& catalogue, bool isPrimary);

// The character the player plays: the stored "selectedCharacter" when the catalogue has it and
// it is owned, else character 0 with a warning. (The selection screen itself shows any stored
// character, owned or not; a match dresses the player only in one that is.)
int StoredCharacterForMatch(const ItemCatalogue& catalogue);

// The shipped catalogue of the current engine, or none (with a warning naming the fault) when
// its files cannot be used: a match then carries the stored weapons in the kit's own looks
// rather than not starting.
ItemCatalogueAsset CatalogueOrNone();

}  // namespace skirmish
