#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace skirmish {

// One bot weapon's numbers.
struct NpcWeaponData {
    std::string _WeaponName = "Weapon";
    float damage = 0.0f;     // per shot or per melee hit
    float fireDelay = 0.0f;  // between shots of a burst (plus 0.2 s), after a swing, between orders
    int clipSize = 0;        // shots per magazine
    float accuracy = 1.0f;   // 0-100: higher is tighter
    float range = 20.0f;     // the holder's attack range; sets its sensor radius too
    float reloadTime = 1.5f;
    float _shootingOffset = 0.0f;  // model yaw while aiming
    float _RunningOffset = 0.0f;   // model yaw while moving
    std::string _firesound;        // sound names; empty for none
    std::string _reloadSound;
    bool isMelee = false;
    std::string _anim;  // name of the body-animation set that goes with the weapon
};

using NpcWeaponDataAsset = std::shared_ptr<const NpcWeaponData>;

// The two lists a bot's weapon system picks from. Indexes matter: modes name a fixed weapon by
// its index in one of them.
struct NpcWeaponLists {
    std::vector<NpcWeaponDataAsset> ranged;
    std::vector<NpcWeaponDataAsset> melee;
};

// Strict loading of {"ranged": [...], "melee": [...]}: both lists present and non-empty, every
// ranged weapon with isMelee false and a magazine, every melee weapon with isMelee true; numbers
// within sensible bounds (accuracy 0-100, positive range, no negative times). Throws
// data::DataError naming the file and field at fault.
NpcWeaponLists LoadNpcWeapons(const std::filesystem::path& file);

}  // namespace skirmish
