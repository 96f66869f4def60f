/*
 * Checks how a game mode's rules change the weapons a player carries. A weapon set is built by
 * hand with a rifle and a pistol carried, ApplyModeLoadout is run on it with a made-up mode, and
 * the haveWeapon flags and startingWeapon are read back. No frames are run: the change must be
 * complete when the call returns.
 */
#include "player/mode_loadout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_mode_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"

namespace skirmish {
namespace {

// Blades and grenades get an empty magazine and reserve; any other weapon gets 10 rounds and 30
// spare.
engine::KitWeaponDefinition Weapon(std::string name, bool melee, int pellets, bool grenade) {
    engine::KitWeaponDefinition d;
    d.name = std::move(name);
    d.melee = melee;
    d.pellets = pellets;
    d.isGrenade = grenade;
    d.magazine = melee || grenade ? 0 : 10;
    d.reserve = melee || grenade ? 0 : 30;
    return d;
}

// A set as a stored loadout leaves it: rifle and pistol carried, the rifle in hand.
struct Loadout {
    explicit Loadout(bool withBlade = true) {
        engine.CreateLiveScene("Loadout");
        auto* root = engine.CreateObject("Player");
        set = root->AddComponent<engine::PlayerWeaponSet>();
        std::vector<engine::KitWeaponDefinition> defs = {
            Weapon("Rifle", false, 1, false), Weapon("Pistol", false, 1, false),
            Weapon("Pump Shotgun", false, 8, false), Weapon("Frag Grenade", false, 1, true)};
        if (withBlade) {
            // The blade goes in front, which moves each other weapon's id up by one: the rifle is
            // 1 with a blade and 0 without. startingWeapon below follows that shift.
            defs.insert(defs.begin(), Weapon("Knife", true, 1, false));
        }
        for (const auto& d : defs) {
            auto* child = engine.CreateObject(d.name, &root->transform());
            set->weapons.push_back(child->AddComponent<engine::KitWeapon>(d));
        }
        for (int id = 0; id < set->weaponCount(); ++id) {
            const std::string& name = set->WeaponAt(id)->definition.name;
            set->WeaponAt(id)->haveWeapon = name == "Rifle" || name == "Pistol";
        }
        set->startingWeapon = withBlade ? 1 : 0;
    }
    // Names come in id order, not in the order they were handed out, so the expected lists must
    // put the shotgun before the grenade.
    std::vector<std::string> Carried() const {
        std::vector<std::string> names;
        for (int id = 0; id < set->weaponCount(); ++id) {
            if (set->WeaponAt(id)->haveWeapon) {
                names.push_back(set->WeaponAt(id)->definition.name);
            }
        }
        return names;
    }
    engine::Engine engine;
    engine::PlayerWeaponSet* set = nullptr;
};

GameModeData Mode(bool specific, bool melee, bool grenades) {
    GameModeData m;
    // The spaces around the name are expected unchanged in the warning's text.
    m._modeName = " TEST ";
    m.useSpecificWeapon = specific;
    m.isMelee = melee;
    m.haveGrenade = grenades;
    return m;
}

TEST(ModeLoadout, RestrictedModesHandTheModesWeaponAndOthersKeepTheLoadout) {
    struct Case {
        const char* what;
        GameModeData mode;
        std::vector<std::string> carried;
        std::string inHand;
    };
    // In the restricted rows the rifle and pistol must be gone, not just put away. The last row
    // allows grenades but is not restricted, so no grenade is added, and the call still returns
    // true.
    const Case cases[] = {
        {"knives only", Mode(true, true, false), {"Knife"}, "Knife"},
        {"shotguns only", Mode(true, false, false), {"Pump Shotgun"}, "Pump Shotgun"},
        {"restricted with grenades",
         Mode(true, false, true),
         {"Pump Shotgun", "Frag Grenade"},
         "Pump Shotgun"},
        {"team deathmatch", Mode(false, false, true), {"Rifle", "Pistol"}, "Rifle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh set for each case, because applying a mode changes the flags that the next case
        // would start from.
        Loadout l;
        EXPECT_TRUE(ApplyModeLoadout(*l.set, c.mode));
        EXPECT_EQ(l.Carried(), c.carried);
        EXPECT_EQ(l.set->WeaponAt(l.set->startingWeapon)->definition.name, c.inHand);
    }
}

TEST(ModeLoadout, ASetWithoutTheModesWeaponIsLeftAsItIsWithAWarning) {
    Loadout l(/*withBlade=*/false);
    // Has to exist before the call, since it is what catches the warning.
    engine::LogCapture log;
    EXPECT_FALSE(ApplyModeLoadout(*l.set, Mode(true, true, false)));
    // The carried weapons must not be cleared before the blade is found to be missing, or the
    // player would be left with nothing.
    EXPECT_EQ(l.Carried(), (std::vector<std::string>{"Rifle", "Pistol"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no blade for \" TEST \""));
}

}  // namespace
}  // namespace skirmish
