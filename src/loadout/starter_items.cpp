/*
 * Collects the starting unlock keys not yet owned into one grant and applies it; when all are
 * owned, it returns a default result without applying anything.
 */
#include "loadout/starter_items.h"

#include <string>

#include "loadout/unlock_item.h"
#include "progress/pref_keys.h"

namespace skirmish {

GrantResult GiveStarterItems() {
    Grant grant("starter items");
    for (const std::string& key : {prefs::uPrimaryWeapons(0, 0), prefs::uPrimaryWeapons(8, 0),
                                   prefs::uSecondaryWeapons(0, 0), prefs::uCharacters(0)}) {
        if (!IsUnlocked(key)) {
            grant.Set(key, 1);
        }
    }
    return grant.empty() ? GrantResult{} : grant.Apply();
}

}  // namespace skirmish
