// What a match makes of the stored selection: anything the catalogue does not hold, or the
// player does not own, falls back to the defaults with a warning.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "data/item_catalogue.h"
#include "data/json_reader.h"
#include "loadout/stored_kit.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

// Each test writes a selection through the preference keys, asks the loadout code what a match
// would use, and compares the answer with the catalogue and the captured log. The weapon choice is
// stored as a position in the catalogue list, while the equipped weapon is stored as its id, so
// WeaponIdOf translates between the two. Warnings and Lines read the same capture, one to count
// and one to explain a failure. A test has to write its keys before the call it checks.
class StoredKitTest : public ::testing::Test {
protected:
    void Store(const std::string& key, int value) { IntPref{key}.Set(value); }
    std::size_t Warnings() const {
        std::size_t n = 0;
        for (const engine::LogLine& line : log.lines()) {
            n += line.level == engine::LogLevel::Warning;
        }
        return n;
    }
    std::string Lines() const {
        std::string all;
        for (const engine::LogLine& line : log.lines()) {
            all += line.message + "\n";
        }
        return all;
    }
    int WeaponIdOf(int weapon) const { return catalogue.primary._weapons.at(weapon)._weaponId; }

    // The member can share its name with the prefs namespace because lookup before :: considers
    // only namespaces and types, so prefs::primaryWeapon in a test still reaches the key.
    engine::TemporaryPreferenceStore prefs;
    engine::Engine engine;
    engine::LogCapture log;
    const ItemCatalogue catalogue = LoadItemCatalogue(data::AssetDir());
};

TEST_F(StoredKitTest, TheEquippedPrimaryFollowsAValidChoiceAndFallsBackFromABadOne) {
    struct Case {
        const char* what;
        std::optional<int> weapon, skin, equipped;
        bool owned;
        int expectWeapon, expectSkin;
        const char* warning;  // empty: none
    };
    const int w3 = WeaponIdOf(3);
    // A bad choice drops weapon and skin together: weapon 2 with skin 9 gives weapon 0 skin 0, not
    // weapon 2 with another skin. A bad equipped id costs only a warning, so 13 still leaves the
    // owned choice 3/1 in force.
    const Case cases[] = {
        {"a fresh store", {}, {}, {}, false, 0, 0, ""},
        {"an owned choice", 3, 1, w3, true, 3, 1, ""},
        {"an owned choice, weapon key never written", 3, 1, {}, true, 3, 1, ""},
        {"a skin that is not owned", 3, 1, w3, false, 0, 0, "is not owned (uPrimaryWeapons3skin1"},
        {"a weapon the list lacks", 42, 0, {}, true, 0, 0, "there is no such weapon"},
        {"a skin the weapon lacks", 2, 9, {}, true, 0, 0, "the weapon has no such skin"},
        {"a weapon key naming the grenade", 3, 1, 13, true, 3, 1, "primaryWeapon 13 is none of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new store the ownership written by the second row would make the later "not
        // owned" row pass as owned.
        engine::TemporaryPreferenceStore fresh;  // installed for this case alone
        log.Clear();
        // A row that sets weapon must set skin too, since skin is dereferenced without a check of
        // its own.
        if (c.weapon) {
            prefs::SelectedPrimaryWeapon.Set(*c.weapon);
            prefs::SelectedPrimaryWeaponSkin.Set(*c.skin);
            if (c.owned) {
                Store(prefs::uPrimaryWeapons(*c.weapon, *c.skin), 1);
            }
        }
        if (c.equipped) {
            prefs::primaryWeapon.Set(*c.equipped);
        }
        const EquippedWeapon e = StoredEquippedWeapon(catalogue, true);
        EXPECT_EQ(e.weaponId, WeaponIdOf(c.expectWeapon));
        EXPECT_EQ(e.skin, catalogue.Skin(true, c.expectWeapon, c.expectSkin));
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << Lines();
        } else {
            EXPECT_EQ(Warnings(), 0u) << Lines();
        }
    }
}

TEST_F(StoredKitTest, AWeaponEquippedWithoutItsChoiceKeepsTheKitsOwnLook) {
    // A sniper rifle equipped directly (an older store, a test) with no chosen skin for it.
    prefs::primaryWeapon.Set(WeaponIdOf(6));
    const EquippedWeapon e = StoredEquippedWeapon(catalogue, true);
    EXPECT_EQ(e.weaponId, WeaponIdOf(6));
    EXPECT_EQ(e.weapon, catalogue.Weapon(true, 6));
    // Null means no skin was chosen, which differs from falling back to skin 0.
    EXPECT_EQ(e.skin, nullptr);
    EXPECT_EQ(Warnings(), 0u) << Lines();
}

TEST_F(StoredKitTest, TheMatchDressesThePlayerOnlyInAnOwnedCharacter) {
    EXPECT_EQ(StoredCharacterForMatch(catalogue), 0);
    prefs::selectedCharacter.Set(3);
    EXPECT_EQ(StoredCharacterForMatch(catalogue), 0);
    EXPECT_TRUE(log.Contains("selectedCharacter 3 is not owned (uCharacters3 is not 1)"));
    Store("uCharacters3", 1);
    // The selection was not written again, so the earlier fallback to 0 must have left the stored
    // 3 untouched.
    EXPECT_EQ(StoredCharacterForMatch(catalogue), 3);
    prefs::selectedCharacter.Set(99);
    EXPECT_EQ(StoredCharacterForMatch(catalogue), 0);
    EXPECT_TRUE(log.Contains("selectedCharacter 99 names no character"));
}

}  // namespace
}  // namespace skirmish
