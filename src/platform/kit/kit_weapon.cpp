/*
 * Fills a weapon's magazine and reserve from its definition when built from one; blades and
 * grenade weapons are skipped, since SetGrenadeStock sets the grenades carried.
 */
#include "platform/kit/kit_weapon.h"

#include <algorithm>
#include <utility>

namespace skirmish::engine {

KitWeapon::KitWeapon(KitWeaponDefinition d) : definition(std::move(d)) {
    Refill();
}

void KitWeapon::Refill() {
    if (usesMagazine()) {
        bulletsLeft = definition.magazine;
        maxAmmo = definition.reserve;
        ammo = maxAmmo;
    }
}

void KitWeapon::SetGrenadeStock(int count) {
    bulletsLeft = std::max(0, count);
}

}  // namespace skirmish::engine
