/*
 * Reads the player's weapon set from JSON and refuses a set the game could not play with.
 * ReadWeapon turns one entry into a definition and checks it alone; LoadKitWeapons then checks
 * what spans entries, namely unique names and guns at the two default ids. A weapon's id is its
 * place in the "weapons" array, so moving entries in the file changes which weapon a stored id
 * means.
 */
#include "data/kit_weapons.h"

#include <set>
#include <string>

#include "data/json_reader.h"

namespace skirmish {

namespace {

engine::KitWeaponDefinition ReadWeapon(data::JsonReader& r) {
    engine::KitWeaponDefinition w;
    w.name = r.RequireText("name", data::kNameText);
    w.damage = r.RequireInRange<float>("damage", 0.0f);
    // The lower bound is above zero, so unlike damage or reloadTime an interval of 0 is refused.
    w.fireInterval = r.RequireInRange<float>("fireInterval", 0.01f);
    w.magazine = r.RequireInRange<int>("magazine", 0);
    w.reserve = r.RequireInRange<int>("reserve", 0);
    w.reloadTime = r.RequireInRange<float>("reloadTime", 0.0f);
    w.spreadHip = r.RequireInRange<float>("spreadHip", 0.0f, 45.0f);
    w.spreadAimed = r.RequireInRange<float>("spreadAimed", 0.0f, 45.0f);
    w.range = r.RequireInRange<float>("range", 0.0f);
    w.zoomFov = r.RequireInRange<float>("zoomFov", 0.0f, 120.0f);
    w.automatic = r.Require<bool>("automatic");
    // Optional: one pellet when absent, otherwise 1 to 32.
    w.pellets = r.GetInRange<int>("pellets", 1, 1, 32);
    w.melee = r.Get<bool>("melee", false);
    w.isGrenade = r.Get<bool>("isGrenade", false);
    if (w.melee && w.isGrenade) {
        r.Fail("isGrenade", "a weapon cannot be both a blade and a grenade");
    }
    // The reads above accept a magazine or range of 0, since a grenade may have either; a gun may
    // not, so the stricter tests wait until both flags are known.
    if (!w.melee && !w.isGrenade) {
        if (w.magazine < 1) {
            r.Fail("magazine", "a gun needs a magazine of at least 1");
        }
        if (!(w.range > 0.0f)) {
            r.Fail("range", "a gun needs a range above 0");
        }
    }
    if (w.melee && !(w.range > 0.0f)) {
        r.Fail("range", "a blade needs a reach above 0");
    }
    r.Finish();
    return w;
}

bool IsGun(const engine::KitWeaponDefinition& w) {
    return !w.melee && !w.isGrenade;
}

}  // namespace

std::vector<engine::KitWeaponDefinition> LoadKitWeapons(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    std::vector<engine::KitWeaponDefinition> weapons;
    std::set<std::string> names;
    for (data::JsonReader& entry : root.Array("weapons", data::kMaxKitWeapons)) {
        engine::KitWeaponDefinition w = ReadWeapon(entry);
        // insert reports false for a name already in the set, so the later of two entries is
        // blamed.
        if (!names.insert(w.name).second) {
            entry.Fail("name", "\"" + w.name + "\" names two weapons");
        }
        weapons.push_back(std::move(w));
    }
    root.Finish();
    for (const int id : {kDefaultPrimaryWeaponId, kDefaultSecondaryWeaponId}) {
        // The size test must come first, as it keeps the index in bounds. With default ids 5 and 1
        // the file needs at least six weapons: five give 5 >= 5 and fail.
        if (id >= static_cast<int>(weapons.size()) ||
            !IsGun(weapons[static_cast<std::size_t>(id)])) {
            root.Fail("weapons", "weapon " + std::to_string(id) +
                                     " must be a gun: a fresh profile carries it as its " +
                                     (id == kDefaultPrimaryWeaponId ? "primary" : "secondary") +
                                     " weapon");
        }
    }
    return weapons;
}

std::filesystem::path KitWeaponsFile() {
    return data::AssetDir() / "kit_weapons.json";
}

}  // namespace skirmish
