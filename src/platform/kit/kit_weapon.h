#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object_template.h"

namespace skirmish::engine {

// What a weapon of the player's set is, as a data asset describes it. Angles are degrees,
// distances metres, times scaled seconds.
struct KitWeaponDefinition {
    std::string name;
    float damage = 10.0f;       // per bullet (per pellet for a shotgun)
    float fireInterval = 0.1f;  // between two shots
    int magazine = 30;          // bullets per magazine
    int reserve = 90;           // most spare bullets carried (a fresh weapon carries this many)
    float reloadTime = 1.5f;    // the whole reload sequence
    float spreadHip = 3.0f;     // cone half-angle from the hip
    float spreadAimed = 0.5f;   // cone half-angle while aiming down the sights
    float range = 300.0f;       // reach of the hit test
    float zoomFov = 0.0f;       // field of view while aiming; 0 = this weapon does not zoom
    bool automatic = true;      // fires while the trigger is held, else once per pull
    int pellets = 1;            // hit tests per shot (shotguns fire several)
    bool melee = false;         // a blade: no ammunition, reach only
    bool isGrenade = false;     // the hand grenade: throws a projectile from a stored stock
};

// One weapon of the player's weapon set, with its ammunition. The set fires it; the game
// reads and sets its state (ownership, reserve, grenade stock) through these fields.
class KitWeapon : public Component {
public:
    KitWeapon() = default;
    explicit KitWeapon(KitWeaponDefinition definition);

    KitWeaponDefinition definition;
    ObjectTemplate projectile;  // what a grenade weapon throws

    bool haveWeapon = false;  // the player carries it and may switch to it
    int bulletsLeft = 0;      // in the magazine; for a grenade weapon, the grenades carried
    int ammo = 0;             // spare bullets
    int maxAmmo = 0;          // the most spare bullets it can carry
    int firecount = 0;        // shots fired
    int hitcount = 0;         // shots the game counted as hits

    // Weapons without ammunition (a knife) are never dropped or shown with a count.
    bool droppable() const { return !definition.melee; }
    bool usesMagazine() const { return !definition.melee && !definition.isGrenade; }
    // A fresh weapon: full magazine and full reserve.
    void Refill();
    void SetGrenadeStock(int count);
};

}  // namespace skirmish::engine
