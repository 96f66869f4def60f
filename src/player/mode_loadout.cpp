/*
 * Works in two passes so that a refusal changes nothing: the first looks for a weapon the mode
 * allows, the second rewrites what is carried and refills it.
 */
#include "player/mode_loadout.h"

#include "data/game_mode_data.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"

namespace skirmish {
namespace {

bool Allowed(const engine::KitWeaponDefinition& weapon, const GameModeData& mode) {
    if (weapon.isGrenade) {
        return false;  // decided by haveGrenade, not by the weapon rule
    }
    // A shotgun is the weapon that fires a spread of pellets.
    return mode.isMelee ? weapon.melee : (!weapon.melee && weapon.pellets > 1);
}

}  // namespace

bool ApplyModeLoadout(engine::PlayerWeaponSet& weapons, const GameModeData& mode) {
    if (!mode.useSpecificWeapon) {
        return true;
    }
    int first = -1;
    for (int id = 0; id < weapons.weaponCount(); ++id) {
        if (Allowed(weapons.WeaponAt(id)->definition, mode)) {
            // Keeps the lowest allowed id: with 2 and 5 allowed, first goes from -1 to 2 and
            // stays.
            first = first < 0 ? id : first;
        }
    }
    if (first < 0) {
        engine::Log::Warning("ApplyModeLoadout: the weapon set on '" + weapons.gameObject().name() +
                             "' has no " + (mode.isMelee ? "blade" : "shotgun") + " for \"" +
                             mode._modeName + "\"" + "; the player keeps the usual weapons");
        return false;
    }
    for (int id = 0; id < weapons.weaponCount(); ++id) {
        engine::KitWeapon* weapon = weapons.WeaponAt(id);
        // Grenades skip Allowed, which always refuses them; so a grenade can be carried but never
        // becomes the starting weapon.
        const bool carried =
            weapon->definition.isGrenade ? mode.haveGrenade : Allowed(weapon->definition, mode);
        weapon->haveWeapon = carried;
        if (carried) {
            weapon->Refill();
        }
    }
    weapons.startingWeapon = first;
    return true;
}

}  // namespace skirmish
