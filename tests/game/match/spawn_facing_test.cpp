/*
 * Builds each map and checks that whoever is placed on it looks into at least 6 m of open ground
 * instead of at a wall. The fixture loads the map named by the test parameter into a live scene.
 * The tests then take positions and directions from the team spawner, the enemy stream and the
 * map's own player starts, and measure them all with the same level ray at eye height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/map_builder.h"
#include "data/map_definition.h"
#include "match/app_controller.h"
#include "match/enemy_stream_spawner.h"
#include "match/game_manager.h"
#include "match/spawner.h"
#include "match/team_spawner.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"

namespace skirmish {
namespace {

constexpr float kEye = 1.5f;
constexpr float kOpen = 6.0f;  // metres of open view a fresh spawn must look into

// How far one can see from `at` (feet) along `forward` before a wall or crate, up to kOpen.
float OpenView(const glm::vec3& at, glm::vec3 forward) {
    // Levels the view so that a tilted body does not aim the ray at the floor. A direction
    // pointing straight up or down has no level part and cannot be normalized.
    forward.y = 0.0f;
    forward = glm::normalize(forward);
    // Players and characters are left out of the mask, so neither the body being measured nor
    // another one nearby counts as a wall.
    const std::uint32_t walls =
        engine::LayerMask::kDefaultRaycastLayers &
        ~engine::LayerMask::GetMask({engine::layers::kPlayer, engine::layers::kCharacters});
    const auto hit = engine::Physics::Raycast(at + glm::vec3(0.0f, kEye, 0.0f), forward, kOpen,
                                              walls, engine::QueryTriggerInteraction::Ignore);
    // A clear view gives exactly kOpen, so callers can compare with it directly: a wall 4 m away
    // returns 4 and fails.
    return hit ? hit->distance : kOpen;
}

class SpawnFacing : public ::testing::TestWithParam<int> {
protected:
    SpawnFacing() : scene(engine.CreateLiveScene("map")) {
        AppController::ResetToDefaults();
        // A fixed seed gives the same random placements on every run, so a failure can be
        // repeated.
        engine::Random::InitState(7);
        map = data::LoadMap(GetParam());
        data::BuildMap(scene, map);
    }
    ~SpawnFacing() override { AppController::ResetToDefaults(); }

    // Must stay above scene, which is a reference obtained from this engine during construction.
    engine::Engine engine;
    engine::Scene& scene;
    data::MapDefinition map;
};

TEST_P(SpawnFacing, EveryTeamSpawnLooksIntoOpenGroundNotAtAWall) {
    for (GameModeType mode : {GameModeType::TDM, GameModeType::FreeForAll}) {
        AppController::SelectedMode = mode;
        auto* spawner = scene.CreateObject("Spawner")->AddComponent<Team_Spawner>();
        spawner->t1Spawn = scene.Find("t1Spawn");
        spawner->t2Spawn = scene.Find("t2Spawn");
        spawner->fullSpawn = scene.Find("fullSpawn");
        spawner->centerPoint = scene.Find("centerPoint");
        // Many placements, one after another, so each lands on its own random point.
        int blocked = 0, placed = 0;
        for (int i = 0; i < 60; ++i) {
            engine::GameObject* bot = scene.CreateObject("Bot" + std::to_string(i));
            bot->SetActive(false);
            // Teams alternate, 30 placements each per mode. The bot goes in inactive and is
            // switched on after the 0.01 s wait, which four frames cover.
            spawner->Respawn(*bot, 1 + i % 2, 0.01f);
            engine.RunFrames(4);
            ASSERT_TRUE(bot->activeSelf()) << "placement " << i;
            ++placed;
            const glm::vec3 at = bot->transform().position();
            const float open = OpenView(at, bot->transform().forward());
            if (open < kOpen) {
                ++blocked;
                ADD_FAILURE() << "map " << GetParam() << ": a spawn at " << at.x << " " << at.z
                              << " looks at a wall " << open << " m away";
            }
            engine.Destroy(bot);
        }
        EXPECT_EQ(blocked, 0) << "of " << placed;
        engine.Destroy(&spawner->gameObject());
        engine.RunFrames(1);
    }
}

TEST_P(SpawnFacing, CampaignAndZombieEnemiesAppearFacingOpenGround) {
    AppController::SelectedMode = GameModeType::Levels;
    auto* stream = scene.CreateObject("Spawner")->AddComponent<EnemySpawner>();
    stream->centerPoint = scene.Find("centerPoint");
    stream->radius = 45.0f;  // the whole map, walls and corners included
    // With both limits at 40, no enemy has to die before the next one can appear.
    stream->totalEnemies = stream->maxEnemies = 40;
    stream->waitTime = 0.05f;
    std::vector<engine::GameObject*> made;
    // The callback refers to a local list, while the stream lives on in the fixture's scene, so no
    // enemy may be made after this test body ends.
    stream->NPCs.push_back({"Enemy", [&made](engine::GameObject& g) { made.push_back(&g); }});
    GameManager::gameStart() = true;
    for (int i = 0; i < 600 && made.size() < 40; ++i) {
        engine.Tick();
    }
    GameManager::gameStart() = false;
    // Fewer than 40 is accepted if the 600 frames run out, but an empty or tiny list must not pass
    // unnoticed.
    ASSERT_GE(made.size(), 20u);
    for (const engine::GameObject* enemy : made) {
        const glm::vec3 at = enemy->transform().position();
        EXPECT_GE(OpenView(at, enemy->transform().forward()), kOpen)
            << "map " << GetParam() << ": an enemy at " << at.x << " " << at.z;
    }
}

TEST_P(SpawnFacing, CampaignPlayerStartsLookIntoOpenGround) {
    ASSERT_FALSE(map.playerStarts.empty());
    for (const data::PlayerStart& start : map.playerStarts) {
        // Yaw is in degrees: 0 looks along +z and 90 along +x.
        const float yaw = glm::radians(start.yaw);
        EXPECT_GE(OpenView(start.position, {std::sin(yaw), 0.0f, std::cos(yaw)}), kOpen)
            << "map " << GetParam() << ": the start at " << start.position.x << " "
            << start.position.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, SpawnFacing, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace skirmish
