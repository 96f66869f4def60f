// The campaign's and the zombie levels' enemy types as templates.
#include <string>

#include <gtest/gtest.h>

#include "ai/k_enemy_weapon.h"
#include "ai/k_enemy_weapon_system.h"
#include "ai/npc_soldier.h"
#include "combat/k_health.h"
#include "data/asset_registry.h"
#include "data/data_error.h"
#include "data/npc_weapon_data.h"
#include "data/missions.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "scenes/enemy_templates.h"

namespace skirmish {
namespace {

struct Expected {
    const char* type;
    bool melee;
    bool zombie;
    std::size_t rangedWeapons;
};

// The names come from the same two lists the missions draw on, campaign types first and zombie
// types after them, so a type added to either list is tested here without further work.
TEST(EnemyTemplates, EveryTypeMissionsMayNameIsASoldierVariantReadyToFight) {
    engine::LogCapture log;
    engine::Engine engine;
    engine.CreateLiveScene("field");
    std::vector<std::string> types(kCampaignEnemyTypes.begin(), kCampaignEnemyTypes.end());
    types.insert(types.end(), kZombieEnemyTypes.begin(), kZombieEnemyTypes.end());
    const std::vector<engine::ObjectTemplate> made = EnemyTemplates(types);
    // The loop uses one index for both vectors, so a template count that differs from the type
    // count has to stop the test before `types[i]` is read.
    ASSERT_EQ(made.size(), types.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(types[i]);
        EXPECT_EQ(made[i].name, types[i]);
        // Enemies stand three metres apart along x, so the third one (i = 2) is at x = 6 and no
        // two start in the same place. `glm::quat` takes w first, which makes this the identity
        // rotation.
        engine::GameObject* enemy =
            engine.Instantiate(made[i], glm::vec3(3.0f * i, 0, 0), glm::quat(1, 0, 0, 0));
        ASSERT_NE(enemy, nullptr);
        const auto* arsenal = enemy->GetComponent<K_EnemyWeaponSystem>();
        const auto* soldier = enemy->GetComponent<NPCSoldier>();
        // These are asserts and not expectations because the lines below dereference `arsenal` and
        // `soldier`.
        ASSERT_TRUE(arsenal && soldier && enemy->GetComponent<K_Health>() &&
                    enemy->GetComponent<K_PlayerStats>());
        // `rfind` with position 0 can only match at the very start, so this is a prefix test: any
        // name beginning with "Zombie" gives 0, while "Knifeman" gives npos.
        const bool zombie = types[i].rfind("Zombie", 0) == 0;
        const bool melee = zombie || types[i] == "Knifeman";
        EXPECT_EQ(arsenal->isMelee, melee);
        EXPECT_EQ(soldier->isGeneric, zombie);
        EXPECT_TRUE(soldier->enabled()) << "the streams create enemies where they fight";
        // One gun and one blade each, so a variant always holds its own weapon.
        EXPECT_EQ(arsenal->_RangedWeapons.size(), 1u);
        EXPECT_EQ(arsenal->_MeleeWeapons.size(), 1u);
    }
}

// Alone against a stream of enemies with 200 hit points, the player must not face the team
// modes' marksmen: the gunmen aim looser than the bots' own guns and carry at most one
// grenade, the zombies never throw one, and every enemy hurts less than a team-mode bot.
TEST(EnemyTemplates, SoloEnemiesAimLooserCarryFewGrenadesAndHurtLess) {
    engine::LogCapture log;
    engine::Engine engine;
    engine.CreateLiveScene("field");
    const auto shared = data::AssetRegistry::Current().Get<NpcWeaponLists>();
    // Finds the shared weapon a variant is measured against, looking through guns and blades
    // alike. An unknown name throws, which fails the test instead of comparing against nothing.
    auto own = [&](const std::string& name) -> const NpcWeaponData& {
        // The braces copy both lists for the length of the loop, but the elements are pointers, so
        // the reference returned names the weapon itself and not a part of the copy.
        for (const auto& list : {shared->ranged, shared->melee}) {
            for (const auto& w : list) {
                if (w->_WeaponName == name) {
                    return *w;
                }
            }
        }
        throw std::runtime_error("no weapon " + name);
    };
    std::vector<std::string> types(kCampaignEnemyTypes.begin(), kCampaignEnemyTypes.end());
    types.insert(types.end(), kZombieEnemyTypes.begin(), kZombieEnemyTypes.end());
    for (const std::string& type : types) {
        SCOPED_TRACE(type);
        const engine::ObjectTemplate made = EnemyTemplate(type);
        // Each type is created eight times, so a value that differs from one life to the next has
        // several chances to break a limit.
        for (int life = 0; life < 8; ++life) {
            engine::GameObject* enemy =
                engine.Instantiate(made, glm::vec3(3.0f * life, 0, 0), glm::quat(1, 0, 0, 0));
            ASSERT_NE(enemy, nullptr);
            const auto* arsenal = enemy->GetComponent<K_EnemyWeaponSystem>();
            auto* soldier = enemy->GetComponent<NPCSoldier>();
            ASSERT_TRUE(soldier);
            soldier->OnSpawn();  // what the enemy stream does at every spawn
            ASSERT_TRUE(arsenal && arsenal->currentWeapon && arsenal->currentWeapon->weaponStats);
            const K_EnemyWeapon& weapon = *arsenal->currentWeapon;
            // The lookup goes by name, so a variant's weapon must keep the name of the shared
            // weapon it was derived from.
            const NpcWeaponData& base = own(weapon.weaponStats->_WeaponName);
            EXPECT_LT(weapon.weaponStats->damage, base.damage);
            const bool gunman = !arsenal->isMelee;
            // A gun's accuracy has to lie from 50 up to, but not including, that of the shared
            // gun. Against a shared accuracy of 80, for example, 50 and 79 pass and 80 fails.
            if (gunman) {
                EXPECT_LT(weapon.weaponStats->accuracy, base.accuracy);
                EXPECT_GE(weapon.weaponStats->accuracy, 50.0f) << "still a threat at mid range";
                EXPECT_LE(soldier->_grenadeAmmo, 1);
            }
            // Only zombies are generic, as the first test checks, so this tightens the limit to
            // zero for them. The Knifeman is melee without being generic and comes under neither
            // grenade limit.
            if (soldier->isGeneric) {
                EXPECT_EQ(soldier->_grenadeAmmo, 0) << "zombies do not throw grenades";
            }
        }
    }
}

TEST(EnemyTemplates, AnUnknownTypeIsRefusedByName) {
    engine::Engine engine;
    try {
        EnemyTemplate("Tank");
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below and fails the test as well.
        ADD_FAILURE() << "a tank template was made";
    } catch (const data::DataError& e) {
        // The quotation marks are part of what is searched for, so the message must quote the
        // refused type exactly as it was given.
        EXPECT_NE(std::string(e.what()).find("\"Tank\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace skirmish
