// The autopilot with the HUD's streak and medikit buttons: it presses them as a player would,
// and what they call fights for the player.
#include <memory>

#include <gtest/gtest.h>

#include "combat/air_strike_jet.h"
#include "combat/score_streak_btn.h"
#include "combat/turret_system.h"
#include "hud/use_med_kit_btn.h"
#include "match/test_position.h"
#include "platform/input/touch_input.h"
#include "player/autopilot.h"
#include "player_fixture.h"
#include "progress/pref_keys.h"
#include "scenes/streak_hud.h"
#include "scenes/streak_templates.h"

namespace skirmish::player_test {
namespace {

struct StreakPilotMatch : PlayerMatch {
    StreakPilotMatch() {
        engine::TouchInput::RemoveSource(input);
        pilot = std::make_shared<Autopilot>(*parts.player);
        engine::TouchInput::AddSource(pilot);
        rig = BuildScoreStreaks(scene, *hub, StreakPlacement{{0.0f, 0.0f, 0.0f}, 80.0f});
        hud = BuildStreakHud(scene, *scene.CreateObject("Canvas"), *rig.manager,
                             parts.player->gameObject());
        Place({0.0f, 0.0f, -20.0f}, 0.0f);
    }
    void Fill(int slot) {
        hud.streaks[slot]->currentScore = hud.streaks[slot]->maxScore;
        hud.streaks[slot]->UpdateUI();
    }
    std::shared_ptr<Autopilot> pilot;
    ScoreStreakRig rig;
    StreakHud hud;
};

TEST(AutopilotStreaks, ItCallsItsFullStreaksOnTheEnemyItSees) {
    StreakPilotMatch m;
    GameManager::gameStart() = true;
    m.hub->autoShoot = false;
    Target enemy = m.AddTarget("Enemy", {4.0f, 0.0f, 10.0f}, 2, 100000.0f);  // it outlasts all
    m.Fill(0);
    m.Fill(1);
    m.Seconds(6.0);
    EXPECT_FLOAT_EQ(m.hud.streaks[0]->currentScore, 0.0f);
    EXPECT_EQ(m.engine.FindObjectsOfType<TurretSystem>().size(), 1u);
    EXPECT_FLOAT_EQ(m.hud.streaks[1]->currentScore, 0.0f);
    // The strike went where the enemy stands, seen from above.
    EXPECT_NEAR(m.hub->tp->point.x, 4.0f, 1.0f);
    EXPECT_NEAR(m.hub->tp->point.z, 10.0f, 1.0f);
    EXPECT_FALSE(m.hub->Getting);
    EXPECT_LT(enemy.health->_hitPoints, 100000.0f);
}

TEST(AutopilotStreaks, ItUsesAMedikitWhenLow) {
    StreakPilotMatch m;
    GameManager::gameStart() = true;
    prefs::healthKits.Set(1);
    m.engine.Tick();  // the match's start sets the player's hit points
    m.parts.player->ApplyDamage(m.parts.player->maximumHitPoints() * 0.8f, nullptr, false);
    const float low = m.parts.player->hitPoints();
    m.Seconds(3.0);
    EXPECT_EQ(prefs::healthKits.Get(), 0);
    EXPECT_FLOAT_EQ(m.parts.player->hitPoints(), low + UseMedKitBtn::kHealAmount);
}

}  // namespace
}  // namespace skirmish::player_test
