#include "scenes/enemy_templates.h"

#include <memory>
#include <utility>

#include "ai/k_enemy_weapon_system.h"
#include "data/asset_registry.h"
#include "data/data_error.h"
#include "data/npc_stats.h"
#include "data/npc_weapon_data.h"
#include "platform/core/game_object.h"

namespace skirmish {

namespace {

// What sets one enemy type apart.
struct Variant {
    std::string_view type;
    std::string_view ranged;  // the one gun it carries (also its sight range)
    std::string_view melee;   // the blade it carries
    bool meleeOnly = false;   // closes in and strikes instead of shooting
    bool zombie = false;
    float hitPoints = 100.0f;
    // The bots' weapons hurt as they must against the 500 hit points a player has in the team
    // modes; the campaign's and the zombies' player starts with 200, so these enemies' weapons
    // deal this share of their damage.
    float damageShare = 1.0f;
    // The team modes' bots aim at a 500-hit-point player who fights beside teammates; alone
    // against a stream of enemies with 200, the player needs them to miss more often: the gun
    // of this variant shoots with this accuracy (0: the weapon's own).
    float accuracy = 0.0f;
    // Most grenades one life may carry (drawn from 0 up to one less); below zero: the bots'
    // shared stats. A grenade's blast takes half of the campaign player's health.
    int grenadeAmmo = -1;
};

constexpr Variant kVariants[] = {
    {"Rifleman", "Assault Rifle", "Knife", false, false, 100.0f, 0.15f, 65.0f, 2},
    {"SmgGunner", "SMG", "Knife", false, false, 90.0f, 0.15f, 60.0f, 2},
    {"Shotgunner", "Shotgun", "Knife", false, false, 120.0f, 0.15f, 65.0f, 2},
    {"Knifeman", "Pistol", "Knife", true, false, 110.0f, 0.5f},
    {"Zombie", "Pistol", "Knife", true, true, 70.0f, 0.1f, 0.0f, 0},
    {"ZombieBrute", "Pistol", "Machete", true, true, 130.0f, 0.1f, 0.0f, 0},
};

NpcWeaponDataAsset Weapon(const std::vector<NpcWeaponDataAsset>& list, std::string_view name,
                          std::string_view type, const char* kind) {
    for (const NpcWeaponDataAsset& w : list) {
        if (w && w->_WeaponName == name) {
            return w;
        }
    }
    throw data::DataError("npc_weapons.json: " + std::string(kind) + ": no weapon named \"" +
                          std::string(name) + "\", which the " + std::string(type) +
                          " enemy carries");
}

// A copy of `weapon` dealing the variant's share of its damage.
NpcWeaponDataAsset Share(const NpcWeaponDataAsset& weapon, const Variant& variant) {
    auto copy = std::make_shared<NpcWeaponData>(*weapon);
    copy->damage *= variant.damageShare;
    if (variant.accuracy > 0.0f && !copy->isMelee) {
        copy->accuracy = variant.accuracy;
    }
    return copy;
}

}  // namespace

engine::ObjectTemplate EnemyTemplate(std::string_view type, const SoundLookup& sounds) {
    const Variant* variant = nullptr;
    for (const Variant& v : kVariants) {
        if (v.type == type) {
            variant = &v;
        }
    }
    if (!variant) {
        throw data::DataError("no enemy template for type \"" + std::string(type) + "\"");
    }
    const std::shared_ptr<const NpcWeaponLists> all =
        data::AssetRegistry::Current().Get<NpcWeaponLists>();
    auto lists = std::make_shared<NpcWeaponLists>();
    lists->ranged = {Share(Weapon(all->ranged, variant->ranged, type, "ranged"), *variant)};
    lists->melee = {Share(Weapon(all->melee, variant->melee, type, "melee"), *variant)};

    SoldierSetup setup;
    setup.name = std::string(type);
    setup.weapons = std::move(lists);
    setup.hitPoints = variant->hitPoints;
    setup.zombie = variant->zombie;
    if (variant->grenadeAmmo >= 0) {
        auto stats = std::make_shared<NpcStats>(*data::AssetRegistry::Current().Get<NpcStats>());
        stats->_grenadeAmmo = variant->grenadeAmmo;
        setup.stats = std::move(stats);
    }
    setup.enabledOnCreate = true;
    setup.sounds = sounds;
    const bool meleeOnly = variant->meleeOnly;
    return {setup.name, [setup, meleeOnly](engine::GameObject& root) {
                BuildSoldier(root, setup);
                if (meleeOnly) {
                    if (auto* arsenal = root.GetComponent<K_EnemyWeaponSystem>()) {
                        arsenal->isMelee = true;
                    }
                }
            }};
}

std::vector<engine::ObjectTemplate> EnemyTemplates(const std::vector<std::string>& types,
                                                   const SoundLookup& sounds) {
    std::vector<engine::ObjectTemplate> templates;
    for (const std::string& type : types) {
        templates.push_back(EnemyTemplate(type, sounds));
    }
    return templates;
}

}  // namespace skirmish
