// The campaign's and the zombie levels' enemy types as templates.
#include <string>

#include <gtest/gtest.h>

#include "ai/k_enemy_weapon_system.h"
#include "ai/npc_soldier.h"
#include "combat/k_health.h"
#include "data/json_reader.h"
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

TEST(EnemyTemplates, EveryTypeMissionsMayNameIsASoldierVariantReadyToFight) {
    engine::LogCapture log;
    engine::Engine engine;
    engine.CreateLiveScene("field");
    std::vector<std::string> types(kCampaignEnemyTypes.begin(), kCampaignEnemyTypes.end());
    types.insert(types.end(), kZombieEnemyTypes.begin(), kZombieEnemyTypes.end());
    const std::vector<engine::ObjectTemplate> made = EnemyTemplates(types);
    ASSERT_EQ(made.size(), types.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(types[i]);
        EXPECT_EQ(made[i].name, types[i]);
        engine::GameObject* enemy =
            engine.Instantiate(made[i], glm::vec3(3.0f * i, 0, 0), glm::quat(1, 0, 0, 0));
        ASSERT_NE(enemy, nullptr);
        const auto* arsenal = enemy->GetComponent<K_EnemyWeaponSystem>();
        const auto* soldier = enemy->GetComponent<NPCSoldier>();
        ASSERT_TRUE(arsenal && soldier && enemy->GetComponent<K_Health>() &&
                    enemy->GetComponent<K_PlayerStats>());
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

TEST(EnemyTemplates, AnUnknownTypeIsRefusedByName) {
    engine::Engine engine;
    try {
        EnemyTemplate("Tank");
        ADD_FAILURE() << "a tank template was made";
    } catch (const data::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("\"Tank\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace skirmish
