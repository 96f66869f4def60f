// The score streaks and the player's HUD kit as the match scene has them: wired to the hub,
// hidden with the touch controls until the match starts, and filled by the player's kills.
#include <gtest/gtest.h>

#include "combat/air_strike_jet.h"
#include "combat/heli_strike.h"
#include "combat/score_streak_btn.h"
#include "combat/score_streak_manager.h"
#include "hud/ui_manager.h"
#include "hud/use_med_kit_btn.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/test_position.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/match_scene.h"
#include "scenes/player_template.h"
#include "scenes/streak_hud.h"

namespace skirmish {
namespace {

// Each test starts with the match scene already built and started, but with its intro still to
// run. The engine is declared last, so it is destroyed first, while the preference store and the
// log capture it runs against still exist.
class MatchStreaksTest : public ::testing::Test {
protected:
    MatchStreaksTest() {
        // The selected mode and map are static and outlive a test, so they are reset before the
        // scene is loaded.
        AppController::ResetToDefaults();
        MatchSceneAssets assets;
        assets.soldier = {"StandInBot",
                          [](engine::GameObject& root) { root.AddComponent<K_PlayerStats>(); }};
        assets.player = [](engine::Scene& scene) { return BuildPlayer(scene); };
        RegisterMatchScenes(engine, assets);
        engine.LoadSceneAsync(MatchSceneNumber(0));
        // The load is asynchronous: the first frame builds the scene and the second starts it. The
        // singletons the tests read are there only after both.
        engine.RunFrames(2);
    }

    engine::TemporaryPreferenceStore prefs;
    engine::LogCapture log;
    engine::Engine engine;
};

TEST_F(MatchStreaksTest, TheSceneWiresTheStrikesAndShowsTheKitOnlyWhileTheMatchRuns) {
    GameManager* hub = GameManager::instance().get();
    ASSERT_NE(hub, nullptr);
    // Fatal, because the lines below dereference these references.
    ASSERT_TRUE(hub->ASJ && hub->HS && hub->topCamera && hub->tp);
    EXPECT_FALSE(hub->ASJ->gameObject().activeSelf());
    EXPECT_FALSE(hub->HS->gameObject().activeSelf());
    EXPECT_FALSE(hub->topCamera->activeSelf());
    EXPECT_EQ(hub->tp.get(), hub->topCamera->GetComponent<TestPosition>());

    ScoreStreakManager* streaks = ScoreStreakManager::instance().get();
    ASSERT_NE(streaks, nullptr);
    ASSERT_EQ(streaks->scorestreaks.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(streaks->scorestreaks[i]->maxScore, kStreakThresholds[i]);
    }
    // The flag includes inactive objects, so the lookup doesn't depend on whether the kit is
    // showing.
    auto* medikit = engine.FindObjectOfType<UseMedKitBtn>(true);
    ASSERT_NE(medikit, nullptr);
    // Ten frames of 1/60 s are about 0.17 s, just past that delay.
    engine.RunFrames(10);  // the controls go off 0.1 s after the scene starts
    EXPECT_FALSE(medikit->gameObject().activeInHierarchy());
    // Called directly, which spares the test the intro's eleven or so seconds.
    UiManager::instance()->StartGame();
    EXPECT_TRUE(medikit->gameObject().activeInHierarchy());

    K_PlayerStats* player = hub->_fp->gameObject().GetComponent<K_PlayerStats>();
    K_PlayerStats* victim =
        engine.activeScene().CreateObject("Victim")->AddComponent<K_PlayerStats>();
    // One kill reported to the hub must reach the streaks as 100 points.
    hub->OnKill(player, victim);
    EXPECT_FLOAT_EQ(streaks->scorestreaks[0]->currentScore, 100.0f);
}

}  // namespace
}  // namespace skirmish
