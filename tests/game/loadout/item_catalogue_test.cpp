// The item catalogue as shipped, and its strict loading: every fault names the file and field.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/data_error.h"
#include "data/item_catalogue.h"
#include "data/json_reader.h"
#include "data/kit_weapons.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

// Checks the real shipped files. The size checks come first and stop the test, since the lines
// after them index into the lists. The loops then gather the unlock kinds of both weapon lists and
// the characters into one set.
TEST(ItemCatalogue, TheShippedCatalogueHoldsWhatAFreshProfileOwnsAndMoreToWorkFor) {
    const ItemCatalogue c = LoadItemCatalogue(data::AssetDir());
    // The first run owns primary weapons 0 and 8, secondary weapon 0 and character 0; a fresh
    // store carries kit weapons 5 and 1.
    ASSERT_GE(c.primary._weapons.size(), 9u);
    ASSERT_GE(c.secondary._weapons.size(), 1u);
    ASSERT_GE(c.characters._skins.size(), 4u);
    EXPECT_EQ(c.primary._weapons[0]._weaponId, kDefaultPrimaryWeaponId);
    EXPECT_EQ(c.secondary._weapons[0]._weaponId, kDefaultSecondaryWeaponId);

    // A set, so repeats add nothing and its final size is the number of different kinds found.
    std::set<UnlockType> kinds;
    for (const WeaponsToUseData* list : {&c.primary, &c.secondary}) {
        for (const WeaponModelData& w : list->_weapons) {
            EXPECT_GE(w._skins.size(), 3u) << w._weaponName;
            // Begins below zero for each weapon, so a first coin skin costing 0 still passes the
            // strict comparison. Prices 0, 30, 30 would fail at the third skin, since 30 is not
            // greater than 30. Skins of other kinds in between leave the value alone.
            int lastCoins = -1;
            for (const WeaponSkin& s : w._skins) {
                kinds.insert(s._unlockType);
                if (s._unlockType == UnlockType::coins) {
                    // Coin skins of a weapon climb in price, so there is always a next one.
                    EXPECT_GT(s.cost(), lastCoins) << w._weaponName << " " << s.itemName;
                    lastCoins = s.cost();
                }
            }
        }
    }
    for (const DPlayerSkinData& d : c.characters._skins) {
        kinds.insert(d._skin._unlockType);
    }
    EXPECT_EQ(kinds.size(), 4u) << "coins, gems, videos and rewards all have something to unlock";
}

// A catalogue folder made of the shipped files, one of which a case replaces.
class BrokenCatalogue : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one gets its own folder and the
    // shipped files are only read. All four JSON files are needed because a fault in one is tested
    // with the others intact.
    BrokenCatalogue() {
        for (const char* f : {"characters.json", "primary_weapons.json", "secondary_weapons.json",
                              "kit_weapons.json"}) {
            std::filesystem::copy_file(data::AssetDir() / f, folder.path() / f);
        }
        // The shipped weapons' pictures, and one more for a case to name.
        std::filesystem::create_directory(folder.path() / "sprites");
        for (const auto& entry :
             std::filesystem::directory_iterator(data::AssetDir() / "sprites")) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: "weapon_a.png" is copied and "old_weapon_a.png" is not.
            if (entry.path().filename().string().rfind("weapon_", 0) == 0) {
                std::filesystem::copy_file(entry.path(),
                                           folder.path() / "sprites" / entry.path().filename());
            }
        }
        // Three bytes of text, not a picture. The case that names "rifle" expects to be accepted,
        // so these tests need the file to be present but not to hold a real image.
        std::ofstream(folder.path() / "sprites" / "rifle.png") << "png";
    }
    // Replaces one file, loads the whole folder and returns the error's text, or "accepted" if
    // nothing was thrown. An exception of another type is not caught and fails the test.
    std::string Fault(const std::string& file, const std::string& json) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file.
        std::ofstream(folder.path() / file) << json;
        try {
            LoadItemCatalogue(folder.path());
        } catch (const data::DataError& e) {
            return e.what();
        }
        return "accepted";
    }
    engine::TemporaryFolder folder;
};

// Takes the text of one weapon, or of several that the caller has joined with commas.
std::string Weapons(const std::string& weapon) {
    return R"({"_weapons": [)" + weapon + "]}";
}
// Builds a weapon that is valid as the only secondary one when the id is 1. The first extra lands
// among the weapon's fields, the second among its skin's, after "look". Both are pasted in as they
// are, so each must begin with a comma: , "price": 5 ends the skin as "look": {}, "price": 5}.
std::string Weapon(int id, const std::string& extra = "", const std::string& skinExtra = "") {
    return R"({"_weaponName": "Pistol", "_weaponId": )" + std::to_string(id) + extra +
           R"(, "_skins": [{"itemName": "Plain", "_stats": {"_damage": 10, "_magCapacity": 12,
             "_range": 100, "_fireRate": 50}, "look": {})" +
           skinExtra + "}]}";
}

TEST_F(BrokenCatalogue, AMissingReferenceOrABadValueFailsAtLoadNamingFileAndField) {
    struct Case {
        const char* file;
        std::string json;
        std::string message;
    };
    // Each faulty case breaks one rule and keeps the rest, so the expected message is the one
    // reached. In the duplicate case the first Weapon(1) is valid, and the fault is reported at
    // index 1.
    const Case cases[] = {
        {"secondary_weapons.json", Weapons(Weapon(99)),
         "secondary_weapons.json: _weapons[0]._weaponId: 99 names no weapon of"},
        {"secondary_weapons.json", Weapons(Weapon(13)), "_weapons[0]._weaponId: 13 is \"Frag"},
        {"secondary_weapons.json", Weapons(Weapon(1, R"(, "_weaponSprite": "pistol")")),
         "_weapons[0]._weaponSprite: names the picture \"pistol\", which is not in"},
        {"secondary_weapons.json", Weapons(Weapon(1, R"(, "_weaponSprite": "rifle")")), ""},
        {"secondary_weapons.json", Weapons(Weapon(1, "", R"(, "_unlockType": "videoAd")")),
         "_skins[0].videoAdcount: a videoAd item needs at least 1 video"},
        {"secondary_weapons.json", Weapons(Weapon(1, "", R"(, "_unlockType": "Coins")")),
         "_skins[0]._unlockType: \"Coins\" is not one of coins, gems, reward, videoAd"},
        {"secondary_weapons.json", Weapons(Weapon(1, "", R"(, "price": 5)")),
         "_skins[0].price: unknown field"},
        {"secondary_weapons.json", Weapons(Weapon(2)),
         "secondary_weapons.json: _weapons[0]._weaponId: must be 1"},
        {"secondary_weapons.json", Weapons(Weapon(1) + "," + Weapon(1)),
         "_weapons[1]._weaponId: 1 is listed twice"},
        {"primary_weapons.json", Weapons(Weapon(5)),
         "primary_weapons.json: _weapons: needs at least 9"},
        {"characters.json",
         R"({"_skins": [{"_skin": {"itemName": "A", "look": {"headgear": "Crown"}}}]})",
         "characters.json: _skins[0]._skin.look.headgear: \"Crown\" is not one of"},
        {"characters.json", R"({"_skins": []})", "characters.json: _skins: needs at least one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case starts from the shipped files.
        for (const char* f :
             {"characters.json", "primary_weapons.json", "secondary_weapons.json"}) {
            // The files already exist from the constructor or the case before, and copy_file would
            // throw without the overwrite option. kit_weapons.json is not restored because no case
            // replaces it.
            std::filesystem::copy_file(data::AssetDir() / f, folder.path() / f,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        const std::string fault = Fault(c.file, c.json);
        // Needs its own branch: searching for an empty text succeeds at position 0 of any string,
        // so the check below would pass whatever the fault was.
        if (c.message.empty()) {
            EXPECT_EQ(fault, "accepted");
        } else {
            EXPECT_NE(fault.find(c.message), std::string::npos) << fault;
        }
    }
}

}  // namespace
}  // namespace skirmish
