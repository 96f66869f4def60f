// The streak pieces as the match scene builds them: earned by kills, called from the HUD's
// buttons, and fighting for the player with real guns and bombs.
#include <cstdint>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "combat/air_strike_jet.h"
#include "combat/score_streak_btn.h"
#include "combat/score_streak_manager.h"
#include "combat/turret_system.h"
#include "game/combat/combat_fixture.h"
#include "hud/auto_fire_btn.h"
#include "hud/big_mini_map.h"
#include "hud/compass.h"
#include "hud/mini_map.h"
#include "hud/mini_map_marker.h"
#include "match/test_position.h"
#include "platform/core/camera.h"
#include "platform/core/camera_rays.h"
#include "platform/core/screen.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene_draw/sprite_renderer.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "player/autopilot_streaks.h"
#include "scenes/streak_hud.h"
#include "scenes/streak_templates.h"

namespace skirmish {
namespace {

using combat_test::Bot;

class StreakRigTest : public combat_test::CombatFixture {
protected:
    StreakRigTest() {
        auto* ground = scene.CreateObject("Ground");
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>(glm::vec3(120.0f, 1.0f, 120.0f));
        auto& body = fp->gameObject();
        body.SetLayer(engine::layers::kPlayer);
        body.transform().SetPosition({-30.0f, 1.0f, -30.0f});
        body.AddComponent<engine::CapsuleCollider>(0.4f, 1.8f);

        rig = BuildScoreStreaks(scene, *hub, StreakPlacement{});
        canvas = scene.CreateObject("Canvas");
        hud = BuildStreakHud(scene, *canvas, *rig.manager, body);
        engine::TouchInput::AddSource(touches);
    }

    Bot EnemyAt(const std::string& name, const glm::vec3& position) {
        Bot bot = MakeBot(name, 2);
        bot.stats->transform().SetPosition(position);
        auto& part = bot.body->gameObject();
        part.SetLayer(engine::layers::kCharacters);
        part.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
        part.AddComponent<engine::BoxCollider>(glm::vec3(0.6f, 1.8f, 0.6f));
        return bot;
    }
    static bool Click(engine::Component* widget) {
        return widget->gameObject().GetComponent<engine::Button>()->Click();
    }
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    ScoreStreakRig rig;
    engine::GameObject* canvas = nullptr;
    StreakHud hud;
    std::shared_ptr<engine::ScriptedInputSource> touches =
        std::make_shared<engine::ScriptedInputSource>();
};

TEST_F(StreakRigTest, ThreeKillsBuyATurretThatShootsEnemiesForThePlayer) {
    StartMatch();
    ScoreStreakBtn* turretButton = hud.streaks[0];
    for (int i = 0; i < 3; ++i) {
        Bot far = EnemyAt("Far" + std::to_string(i), {40.0f, 0.0f, 40.0f + 2.0f * i});
        EXPECT_FALSE(turretButton->full());
        far.health->ApplyDamage(1000.0f, false, player, false);
    }
    EXPECT_TRUE(turretButton->full());
    EXPECT_FLOAT_EQ(turretButton->Fillbar->fillAmount, 1.0f);
    EXPECT_FALSE(hud.streaks[1]->full());

    Bot enemy = EnemyAt("Enemy", {-30.0f, 0.0f, -22.0f});  // 6 m beyond the turret's spot
    ASSERT_TRUE(Click(turretButton));
    const auto turrets = engine.FindObjectsOfType<TurretSystem>();
    ASSERT_EQ(turrets.size(), 1u);
    EXPECT_FLOAT_EQ(turretButton->currentScore, 0.0f);

    RunSeconds(12.0);
    EXPECT_LT(enemy.health->_hitPoints, 100.0f);
    ASSERT_TRUE(enemy.health->_lastHitBy);
    EXPECT_EQ(enemy.health->_lastHitBy->pS, player->pS);       // the turret's hits are the player's
    EXPECT_FLOAT_EQ(fp->hitPoints(), fp->maximumHitPoints());  // it never turned on the player
    RunSeconds(10.0);
    EXPECT_TRUE(engine.FindObjectsOfType<TurretSystem>().empty());  // its 20 s are over
}

TEST_F(StreakRigTest, AnAirStrikeFromTheHudBombsThePickedPointAndCreditsThePlayer) {
    StartMatch();
    Bot target = EnemyAt("Target", {1.0f, 0.0f, 1.0f});
    ScoreStreakBtn* airstrike = hud.streaks[1];
    airstrike->currentScore = airstrike->maxScore;
    ASSERT_TRUE(Click(airstrike));
    EXPECT_TRUE(hub->Getting);
    EXPECT_FLOAT_EQ(airstrike->currentScore, 0.0f);

    // A touch at the middle of the screen picks the middle of the map.
    touches->BeginTouch(0, engine::Screen::size() * 0.5f).Wait(1).EndTouch(0);
    engine.RunFrames(2);
    EXPECT_FALSE(hub->Getting);
    EXPECT_LT(glm::length(glm::vec2(hub->tp->point.x, hub->tp->point.z)), 0.1f);
    EXPECT_TRUE(rig.jet->isAttacking);

    RunSeconds(8.0);
    EXPECT_TRUE(target.health->isdead);
    EXPECT_EQ(player->pS->kills, 1);
    EXPECT_FALSE(rig.jet->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hud.streaks[0]->currentScore, 100.0f);  // a bomb kill is the player's kill
}

// The autopilot's streak play fed into the input as its own source would be.
class StreakPlaySource : public engine::InputSource {
public:
    void Poll(std::int64_t, engine::InputEvents& events) override {
        engine::Engine& engine = engine::Engine::Current();
        play.Poll(engine, engine.time().time, enemy ? &*enemy : nullptr, events);
    }
    AutopilotStreaks play;
    std::optional<glm::vec3> enemy;
};

TEST_F(StreakRigTest, TheAutopilotPressesFullStreaksAndPicksItsEnemyFromAbove) {
    StartMatch();
    auto source = std::make_shared<StreakPlaySource>();
    engine::TouchInput::AddSource(source);
    const auto fill = [this](int slot) {
        hud.streaks[slot]->currentScore = hud.streaks[slot]->maxScore;
        hud.streaks[slot]->UpdateUI();
    };
    fill(0);  // the turret
    fill(3);  // nuclear: left alone
    RunSeconds(2.0);
    EXPECT_TRUE(engine.FindObjectsOfType<TurretSystem>().empty());  // nobody to shoot at yet

    Bot enemy = EnemyAt("Enemy", {12.0f, 0.0f, -8.0f});
    source->enemy = enemy.stats->transform().position();
    RunSeconds(1.5);
    EXPECT_EQ(engine.FindObjectsOfType<TurretSystem>().size(), 1u);
    EXPECT_FLOAT_EQ(hud.streaks[0]->currentScore, 0.0f);

    fill(1);  // the air strike
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(hud.streaks[1]->currentScore, 0.0f);
    EXPECT_FALSE(hub->Getting);
    EXPECT_NEAR(hub->tp->point.x, 12.0f, 0.5f);
    EXPECT_NEAR(hub->tp->point.z, -8.0f, 0.5f);
    EXPECT_TRUE(rig.jet->isAttacking);
    EXPECT_FLOAT_EQ(hud.streaks[3]->currentScore, hud.streaks[3]->maxScore);
    EXPECT_EQ(source->play.pressed(), 2);
}

TEST_F(StreakRigTest, TheHudButtonsReachTheirComponentsAndTheMapShowsTheMarkers) {
    StartMatch();
    canvas->AddComponent<engine::Canvas>()->referenceHeight = 1080.0f;  // the HUD on screen
    engine::Screen::SetResolution(1280, 720);
    Bot near = EnemyAt("Near", {-25.0f, 0.0f, -28.0f});
    auto* dot = scene.CreateObject("MapMarker", &near.stats->transform());
    auto* marker = dot->AddComponent<MiniMapMarker>();
    marker->color = engine::colors::red;
    engine.RunFrames(2);
    // The bot's marker floats over it in its colour, on the layer the map camera alone draws.
    const engine::SpriteRenderer* picture = marker->picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->color, engine::colors::red);
    EXPECT_EQ(dot->layer(), MiniMapMarker::kLayer);
    EXPECT_NEAR(dot->transform().position().x, -25.0f, 1e-4f);
    EXPECT_NEAR(dot->transform().position().y, MiniMapMarker::kAltitude, 1e-4f);
    engine::Camera& mapCamera = *hud.miniMapCamera;
    EXPECT_TRUE(mapCamera.DrawsLayer(MiniMapMarker::kLayer));
    EXPECT_TRUE(mapCamera.DrawsLayer(engine::layers::kProps));
    EXPECT_FALSE(mapCamera.DrawsLayer(engine::layers::kCharacters));
    EXPECT_FALSE(mapCamera.DrawsLayer(engine::layers::kPlayer));
    // East of the player, whose heading is up: right of the map's centre.
    const glm::vec3 seen = engine::WorldToViewportPoint(mapCamera, dot->transform().position());
    EXPECT_GT(seen.x, 0.55f);
    EXPECT_NEAR(seen.y, 0.5f + 2.0f / 60.0f, 0.01f);  // 2 m north on a map 60 m high
    dot->SetActive(false);                            // a dead bot leaves the map
    engine.Tick();
    EXPECT_FALSE(picture->isActiveAndEnabled());

    // The camera draws into the widget that shows it: the small map, the big one while it is
    // open, and nowhere while the HUD is hidden.
    const auto rectOf = [](const engine::Component& widget) {
        const glm::vec2 screen = engine::Screen::size();
        const glm::vec4 r = *engine::ScreenRectOf(widget, glm::ivec2(screen));
        return glm::vec4(glm::vec2(r.x, r.y) / screen, glm::vec2(r.z - r.x, r.w - r.y) / screen);
    };
    const auto expectRect = [&](const glm::vec4& want) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(mapCamera.rect[i], want[i], 1e-4f) << "rect component " << i;
        }
    };
    expectRect(rectOf(*hud.miniMapBlips));
    EXPECT_LT(mapCamera.rect.x, 0.05f);
    EXPECT_GT(mapCamera.rect.y + mapCamera.rect.w, 0.95f);  // the top-left corner
    ASSERT_TRUE(Click(hud.autoFire));
    EXPECT_FALSE(hub->autoShoot);
    EXPECT_EQ(hud.miniMapCamera->cullingMask, hud.bigMap->normalcull);
    ASSERT_TRUE(Click(hud.miniMap->GetComponent<engine::Button>()));
    EXPECT_TRUE(hud.bigMap->gameObject().activeSelf());
    EXPECT_FALSE(hud.miniMap->activeSelf());
    EXPECT_EQ(hud.miniMapCamera->cullingMask, hud.bigMap->bigcull);
    engine.RunFrames(2);
    expectRect(rectOf(*hud.bigMap));
    EXPECT_GT(mapCamera.orthographicSize, 60.0f);  // the big map shows more of the ground
    ASSERT_TRUE(Click(hud.bigMap->gameObject()
                          .transform()
                          .Find("CloseBigMap")
                          ->gameObject()
                          .GetComponent<engine::Button>()));
    engine.Tick();
    EXPECT_TRUE(hud.miniMap->activeSelf());
    EXPECT_TRUE(mapCamera.isActiveAndEnabled());
    expectRect(rectOf(*hud.miniMapBlips));
    hud.root->SetActive(false);
    EXPECT_FALSE(mapCamera.isActiveAndEnabled());
    hud.root->SetActive(true);
    EXPECT_TRUE(mapCamera.isActiveAndEnabled());
    EXPECT_EQ(hud.compass->CompassDirectionText->text, "N");
    // The mini-map camera hangs over the player.
    const glm::vec3 over = hud.miniMapCamera->transform().position();
    EXPECT_NEAR(over.x, -30.0f, 1e-3f);
    EXPECT_NEAR(over.z, -30.0f, 1e-3f);
}

}  // namespace
}  // namespace skirmish
