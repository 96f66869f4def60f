/*
 * Reads the stored loadout and character and turns them into something a match can use.
 * StoredWeaponChoice checks the selected weapon and skin against the catalogue and the unlock
 * keys; StoredEquippedWeapon builds on that answer and reconciles it with the separately stored
 * weapon number. Bad values are replaced in the result and logged, but never corrected in the
 * store, so the same warning returns on the next call.
 */
#include "loadout/stored_kit.h"

#include <string>

#include "data/asset_registry.h"
#include "data/data_error.h"
#include "loadout/unlock_item.h"
#include "platform/core/log.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

const char* ListName(bool isPrimary) {
    return isPrimary ? "primary" : "secondary";
}

}  // namespace

WeaponChoice StoredWeaponChoice(const ItemCatalogue& catalogue, bool isPrimary) {
    const IntPref& weaponKey =
        isPrimary ? prefs::SelectedPrimaryWeapon : prefs::SelectedSecondaryWeapon;
    const IntPref& skinKey =
        isPrimary ? prefs::SelectedPrimaryWeaponSkin : prefs::SelectedSecondaryWeaponSkin;
    const WeaponChoice stored{weaponKey.Get(), skinKey.Get()};
    // Accepted before any check, so neither the catalogue nor the unlock keys are asked about the
    // fallback itself.
    if (stored.weapon == 0 && stored.skin == 0) {
        return stored;
    }
    std::string fault;
    // The checks run from weapon to skin to ownership, so the warning names the first thing wrong
    // and ownership is asked only of a skin that exists.
    if (!catalogue.Weapon(isPrimary, stored.weapon)) {
        fault = "there is no such weapon";
    } else if (!catalogue.Skin(isPrimary, stored.weapon, stored.skin)) {
        fault = "the weapon has no such skin";
    } else if (!IsUnlocked(SkinUnlockKey(isPrimary, stored.weapon, stored.skin))) {
        fault = "the skin is not owned (" + SkinUnlockKey(isPrimary, stored.weapon, stored.skin) +
                " is not 1)";
    }
    if (fault.empty()) {
        return stored;
    }
    WeaponChoice fallback;
    fallback.refused = true;
    engine::Log::Warning(std::string("Stored ") + ListName(isPrimary) + " weapon " +
                         std::to_string(stored.weapon) + " skin " + std::to_string(stored.skin) +
                         " (" + std::string(weaponKey.key) + ", " + std::string(skinKey.key) +
                         "): " + fault + "; the player carries weapon 0 skin 0");
    return fallback;
}

// Needs a weapon 0 in the list, since a refused choice points there and `chosen` supplies the
// fallback number and name.
EquippedWeapon StoredEquippedWeapon(const ItemCatalogue& catalogue, bool isPrimary) {
    const WeaponChoice choice = StoredWeaponChoice(catalogue, isPrimary);
    const WeaponModelData* chosen = catalogue.Weapon(isPrimary, choice.weapon);
    const IntPref& equippedKey = isPrimary ? prefs::primaryWeapon : prefs::secondaryWeapon;
    EquippedWeapon equipped;
    // Never written: the chosen weapon's (the same as the key's default on a fresh store). A
    // refused choice takes the weapon key with it: the screen wrote both from that choice.
    equipped.weaponId =
        equippedKey.Exists() && !choice.refused ? equippedKey.Get() : chosen->_weaponId;
    // Searches by `_weaponId`, which is not the list index that `choice.weapon` holds. Should two
    // entries share a number, the later one is taken.
    const WeaponModelData* listed = nullptr;
    for (const WeaponModelData& w : catalogue.List(isPrimary)._weapons) {
        listed = w._weaponId == equipped.weaponId ? &w : listed;
    }
    if (!listed) {
        engine::Log::Warning(std::string("Stored ") + std::string(equippedKey.key) + " " +
                             std::to_string(equipped.weaponId) + " is none of the " +
                             ListName(isPrimary) + " weapons; the player carries " +
                             chosen->_weaponName + " (" + std::to_string(chosen->_weaponId) + ")");
        equipped.weaponId = chosen->_weaponId;
        listed = chosen;
    }
    equipped.weapon = listed;
    // Compares addresses, so it holds only for the very entry that was chosen. If the choice has
    // number 5 but the stored number is 7, the player carries weapon 7 and `skin` stays null,
    // because a skin index means nothing on another weapon.
    if (listed == chosen) {
        equipped.skin = catalogue.Skin(isPrimary, choice.weapon, choice.skin);
    }
    return equipped;
}

int StoredCharacterForMatch(const ItemCatalogue& catalogue) {
    const int stored = prefs::selectedCharacter.Get();
    // Character 0 is the fallback, so it is returned without asking whether it is owned.
    if (stored == 0) {
        return 0;
    }
    if (!catalogue.Character(stored)) {
        engine::Log::Warning("Stored selectedCharacter " + std::to_string(stored) +
                             " names no character; the player plays character 0");
        return 0;
    }
    if (!IsUnlocked(prefs::uCharacters(stored))) {
        engine::Log::Warning("Stored selectedCharacter " + std::to_string(stored) +
                             " is not owned (" + prefs::uCharacters(stored) +
                             " is not 1); the player plays character 0");
        return 0;
    }
    return stored;
}

ItemCatalogueAsset CatalogueOrNone() {
    try {
        return data::AssetRegistry::Current().Get<ItemCatalogue>();
    } catch (const data::DataError& e) {
        engine::Log::Warning(std::string("The item catalogue cannot be used: ") + e.what() +
                             "; the player's kit keeps its own looks");
        return nullptr;
    }
}

}  // namespace skirmish
