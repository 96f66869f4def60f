// Free-for-all's bots are built tougher than the team modes': the match scene gives every bot
// of that mode, and of no other, the hit points of assets/free_for_all_bots.json.
#include <gtest/gtest.h>

#include "combat/k_health.h"
#include "data/asset_registry.h"
#include "match/app_controller.h"
#include "match/k_player_stats.h"
#include "match/k_team_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/match_scene.h"
#include "scenes/player_template.h"

namespace skirmish {
namespace {

// Bots that carry only their record and their health.
MatchSceneAssets BotsWithHealth() {
    MatchSceneAssets assets;
    assets.soldier = {"StandInBot", [](engine::GameObject& root) {
                          root.AddComponent<K_PlayerStats>();
                          root.AddComponent<K_Health>();
                      }};
    assets.player = [](engine::Scene& scene) { return BuildPlayer(scene); };
    return assets;
}

TEST(FreeForAllBots, OnlyFreeForAllsBotsTakeTheModesHitPoints) {
    struct Case {
        GameModeType mode;
        bool freeForAll;
    };
    for (const Case c : {Case{GameModeType::FreeForAll, true}, Case{GameModeType::TDM, false},
                         Case{GameModeType::Domination, false}}) {
        engine::TemporaryPreferenceStore prefs;
        engine::LogCapture log;
        engine::Engine engine{engine::EngineConfig{.seed = 5}};
        AppController::ResetToDefaults();
        AppController::SelectedMode = c.mode;
        RegisterMatchScenes(engine, BotsWithHealth());
        engine.LoadSceneAsync(MatchSceneNumber(0));
        engine.RunFrames(14);  // built, started, and the team manager's delayed start
        const float shipped = data::AssetRegistry::Current().Get<FreeForAllBots>()->hitPoints;
        ASSERT_NE(shipped, K_Health{}._maxHitPoints) << "the shipped asset changes nothing";
        const float expected = c.freeForAll ? shipped : K_Health{}._maxHitPoints;
        int bots = 0;
        for (const auto* team :
             {&K_TeamManager::instance()->_team1, &K_TeamManager::instance()->_team2}) {
            for (const auto& entry : *team) {
                if (const auto* health = entry ? entry->GetComponent<K_Health>() : nullptr) {
                    ++bots;
                    EXPECT_FLOAT_EQ(health->_maxHitPoints, expected) << entry->name();
                    EXPECT_FLOAT_EQ(health->_hitPoints, expected) << entry->name();
                }
            }
        }
        EXPECT_EQ(bots, 9) << static_cast<int>(c.mode);
    }
}

}  // namespace
}  // namespace skirmish
