/*
 * Grants the starting grenades and medikits, using a stored mark to tell whether this store has
 * had them.
 */
#include "progress/first_run_kit.h"

#include "platform/core/log.h"
#include "progress/pref_keys.h"

namespace skirmish {

GrantResult FirstRunKit::GiveOnce() {
    if (prefs::firstRunKitGiven.Get() != 0) {
        return {};
    }
    // Add keeps any stock already stored: one grenade becomes four. The mark must stay in this
    // grant, or the two could be saved separately.
    GrantResult result = Grant("first-run kit")
                             .Add(prefs::Grenades.key, kGrenades, prefs::Grenades.defaultValue)
                             .Add(prefs::healthKits.key, kMedikits, prefs::healthKits.defaultValue)
                             .Set(prefs::firstRunKitGiven.key, 1)
                             .Apply();
    if (!result) {
        engine::Log::Warning("first-run kit: not granted: " + result.refusal);
    }
    return result;
}

}  // namespace skirmish
