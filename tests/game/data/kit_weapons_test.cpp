/*
 * Checks the kit weapon set from two sides: the shipped asset is loaded and judged by its
 * contents, then hand-made sets with one defect each are written to a temporary folder and must be
 * refused. Both tests go through LoadKitWeapons, which returns the weapons in id order or throws a
 * DataError whose text names the file and the field.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/json_reader.h"
#include "data/kit_weapons.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

TEST(KitWeapons, TheShippedSetHoldsEveryKindAndItsDefaultsAreGuns) {
    const auto weapons = LoadKitWeapons(KitWeaponsFile());
    ASSERT_GE(weapons.size(), 12u);
    // A weapon's id is its index in the loaded vector. The size assertion above ends the test on a
    // short set before anything is indexed.
    for (const int id : {kDefaultPrimaryWeaponId, kDefaultSecondaryWeaponId}) {
        const auto& w = weapons[static_cast<std::size_t>(id)];
        EXPECT_FALSE(w.melee || w.isGrenade) << w.name;
        EXPECT_GE(w.magazine, 1) << w.name;
    }
    int shotguns = 0, grenades = 0, blades = 0, scoped = 0;
    for (const auto& w : weapons) {
        // Each comparison yields 0 or 1, so the sums count weapons. One weapon may add to several
        // counts.
        shotguns += w.pellets > 1;
        grenades += w.isGrenade;
        blades += w.melee;
        // A zoomFov of 0 is left out, and the 40 used by the guns in the next test would not count
        // either.
        scoped += w.zoomFov > 0.0f && w.zoomFov <= 20.0f;
    }
    EXPECT_GE(shotguns, 1);
    EXPECT_EQ(grenades, 1);
    EXPECT_EQ(blades, 1);
    EXPECT_GE(scoped, 1);  // a sniper
}

// A set of six guns (ids 0..5); each case breaks one thing and names the message.
TEST(KitWeapons, ABrokenAssetFailsAtLoadNamingTheField) {
    // The extra text lands after the last field, so it must bring its own leading comma.
    const auto gun = [](const std::string& name, const std::string& extra = "") {
        return R"({"name": ")" + name +
               R"(", "damage": 10, "fireInterval": 0.1, "magazine": 30, "reserve": 90,
                  "reloadTime": 1, "spreadHip": 2, "spreadAimed": 1, "range": 100,
                  "zoomFov": 40, "automatic": true)" +
               extra + "}";
    };
    // Only ids 0 and 5 vary; guns B to E fill the slots between, so messages point at weapons[0]
    // or weapon 5.
    const auto set = [&](const std::string& first, const std::string& fifth) {
        return R"({"weapons": [)" + first + "," + gun("B") + "," + gun("C") + "," + gun("D") + "," +
               gun("E") + "," + fifth + "]}";
    };
    struct Case {
        std::string json;
        std::string message;
    };
    const Case cases[] = {
        {set(gun("A", R"(, "colour": 1)"), gun("F")), "weapons[0].colour: unknown field"},
        {set(gun("A"), gun("A")), "weapons[5].name: \"A\" names two weapons"},
        {set(gun("A", R"(, "pellets": 0)"), gun("F")), "weapons[0].pellets"},
        {set(R"({"name": "A"})", gun("F")), "weapons[0].damage: is required but missing"},
        {set(gun("A"), R"({"name": "F", "damage": 0, "fireInterval": 1, "magazine": 0,
              "reserve": 0, "reloadTime": 0, "spreadHip": 0, "spreadAimed": 0, "range": 0,
              "zoomFov": 0, "automatic": false, "isGrenade": true})"),
         "weapon 5 must be a gun"},
        {R"({"weapons": [)" + gun("A") + "]}", "weapon 5 must be a gun"},
    };
    engine::TemporaryFolder folder;
    for (const Case& c : cases) {
        const auto file = folder.path() / "kit_weapons.json";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the load; opening it again truncates the previous case.
        std::ofstream(file) << c.json;
        try {
            LoadKitWeapons(file);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const data::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("kit_weapons.json"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace skirmish
