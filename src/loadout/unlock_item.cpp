/*
 * Turns won or bought items into grants on the stored progress, and answers whether an item is
 * owned. UnlockItem builds its grant with UnlockItemGrant and applies it, while the two purchase
 * functions chain a charge and an unlock before a single Apply. Granting a skin and asking whether
 * it is owned must use the same key, so both build it through SkinUnlockKey.
 */
#include "loadout/unlock_item.h"

#include "platform/core/log.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

bool Names(const std::string& name, const char* word) {
    return name.find(word) != std::string::npos;
}

}  // namespace

Grant UnlockItemGrant(const lastUnlockedItem& item) {
    Grant grant("unlock: " + item._name);
    switch (item._itemtype) {
        case unlockeditemtype::weapon:
            grant.Set(SkinUnlockKey(item.isPrimary, item._weaponid, item.skinId), 1);
            break;
        case unlockeditemtype::character:
            grant.Set(prefs::uCharacters(item._characterId), 1);
            break;
        case unlockeditemtype::other:
            // The first match wins: a name holding both "Gems" and "Grenade" adds gems alone, so
            // the order of these tests matters.
            if (Names(item._name, "Gems")) {
                grant.AddGems(item._value);
            } else if (Names(item._name, "Grenade")) {
                grant.Add(prefs::Grenades.key, item._value, prefs::Grenades.defaultValue);
            } else if (Names(item._name, "Medikit")) {
                grant.Add(prefs::healthKits.key, item._value, prefs::healthKits.defaultValue);
            } else {
                grant.AddCoins(item._value);
            }
            break;
    }
    return grant;
}

GrantResult UnlockItem(const lastUnlockedItem& item) {
    GrantResult result = UnlockItemGrant(item).Apply();
    // A refusal is logged and still returned, so the caller can react to it.
    if (!result) {
        engine::Log::Warning("UnlockItem: \"" + item._name +
                             "\" was not granted: " + result.refusal);
    }
    return result;
}

std::string SkinUnlockKey(bool isPrimary, int weapon, int skin) {
    return isPrimary ? prefs::uPrimaryWeapons(weapon, skin)
                     : prefs::uSecondaryWeapons(weapon, skin);
}

bool IsUnlocked(const std::string& key) {
    // Compares with 1 instead of testing for non-zero, so a stored 2 would read as locked.
    return IntPref{key}.Get() == 1;
}

GrantResult BuyWithCoins(const std::string& name, const std::string& key, int price) {
    return Grant("buy with coins: " + name).ChargeCoins(price).Set(key, 1).Apply();
}

GrantResult BuyWithGems(const std::string& name, const std::string& key, int price) {
    return Grant("buy with gems: " + name).ChargeGems(price).Set(key, 1).Apply();
}

}  // namespace skirmish
