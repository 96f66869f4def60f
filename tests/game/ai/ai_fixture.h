#pragma once

// A small battlefield built in code for bot tests: 40 x 40 m of open ground with one wall, the
// match hub with a running match, the player (tagged "Player" on layer 11, on team 1), a team
// manager whose arrays the tests fill, and bots made by the real soldier template.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/ai_state_machine.h"
#include "ai/field_of_view.h"
#include "ai/k_enemy_weapon.h"
#include "ai/k_enemy_weapon_system.h"
#include "ai/npc_soldier.h"
#include "combat/k_health.h"
#include "data/map_builder.h"
#include "data/map_definition.h"
#include "data/npc_weapon_data.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/game_mode.h"
#include "match/k_player_stats.h"
#include "match/k_team_manager.h"
#include "match/k_timer.h"
#include "match/test_mode.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/widgets.h"
#include "scenes/soldier_template.h"

namespace skirmish::ai_test {

// Match state lives in each test's engine; only the menus' choices are class-wide.
inline void ResetStatics() {
    AppController::ResetToDefaults();
}

// A weapon for tests: numbers that make timings and hits easy to reason about.
inline NpcWeaponDataAsset Gun(float accuracy = 100.0f, int clip = 30, float fireDelay = 0.2f,
                              float range = 20.0f) {
    NpcWeaponData w;
    w._WeaponName = "TestGun";
    w.damage = 10.0f;
    w.fireDelay = fireDelay;
    w.clipSize = clip;
    w.accuracy = accuracy;
    w.range = range;
    w.reloadTime = 1.0f;
    w._anim = "Rifle";
    return std::make_shared<const NpcWeaponData>(w);
}

inline NpcWeaponDataAsset Blade(float range = 2.0f) {
    NpcWeaponData w;
    w._WeaponName = "TestKnife";
    w.damage = 30.0f;
    w.fireDelay = 0.5f;
    w.range = range;
    w.isMelee = true;
    w._anim = "Knife";
    return std::make_shared<const NpcWeaponData>(w);
}

class Battlefield : public ::testing::Test {
protected:
    Battlefield() : scene(engine.CreateLiveScene("battlefield")) {
        ResetStatics();
        AppController::SelectedMode = GameModeType::TDM;
        data::MapDefinition map;
        map.name = "Field";
        map.boxes.push_back(
            {"Ground", {0, -0.5f, 0}, {40, 1, 40}, 0, "Untagged", 0, engine::colors::gray, true});
        map.boxes.push_back(
            {"Wall", {0, 1.5f, 8}, {6, 3, 0.5f}, 0, "Stone", 0, engine::colors::gray, false});
        map.t1Spawn = {-10, 0, -10};
        map.t2Spawn = {10, 0, -10};
        map.fullSpawn = {0, 0, -10};
        map.centerPoint = {0, 0, 0};
        map.captureZonePosition = {0, 1, -12};
        map.captureZoneSize = {4, 2, 4};
        data::BuildMap(scene, map);

        auto* clock = scene.CreateObject("Clock")->AddComponent<K_Timer>();
        clock->_timeText = scene.CreateObject("ClockText")->AddComponent<engine::Text>();

        hub = scene.CreateObject("Hub")->AddComponent<GameManager>();
        for (int mode = 0; mode < GameManager::kModeCount; ++mode) {
            engine::GameObject* rules = scene.CreateObject("Rules");
            rules->SetActive(false);
            modes.push_back(rules->AddComponent<GameMode>());
            hub->_GameModes[static_cast<std::size_t>(mode)] = modes.back();
        }

        engine::GameObject* playerObject = scene.CreateObject("Player");
        playerObject->SetTag("Player");
        playerObject->SetLayer(engine::layers::kPlayer);
        playerObject->transform().SetPosition({0, 0, -18});  // origin at the feet
        playerObject->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        playerObject->AddComponent<engine::CapsuleCollider>(0.4f, 1.8f, glm::vec3(0, 0.9f, 0));
        player = playerObject->AddComponent<engine::FirstPersonPlayer>();
        playerStats = playerObject->AddComponent<K_PlayerStats>();
        playerStats->_name = "You";
        hub->_fp = player;

        engine::GameObject* teamsObject = scene.CreateObject("Teams");
        teamsObject->SetActive(false);  // lends its arrays only: it creates and spawns nobody
        teams = teamsObject->AddComponent<K_TeamManager>();
        K_TeamManager::instance() = teams;
        teams->_team1.push_back(playerObject);

        weapons = std::make_shared<NpcWeaponLists>();
        weapons->ranged = {Gun(), Gun()};
        weapons->melee = {Blade()};
        stats = std::make_shared<NpcStats>();
        stats->_walkSpeed = 3.0f;
        stats->_detectRange = 15.0f;
        stats->_grenadeAmmo = 1;  // no grenades unless a test asks
        stats->OnHunt = false;
    }
    ~Battlefield() override { ResetStatics(); }

    // Runs the first frame (the hub starts) and starts the match.
    void StartMatch() {
        engine.Tick();
        GameManager::gameStart() = true;
    }

    GameModeData& ModeData() {
        return modes[static_cast<std::size_t>(GameManager::ModeIndex(AppController::SelectedMode))]
            ->_data;
    }

    // A bot of `team` at `at`, facing `yaw` degrees, enabled and through its spawn (0.11 s).
    NPCSoldier* Bot(const std::string& name, int team, const glm::vec3& at, float yaw = 0.0f,
                    bool melee = false) {
        SoldierSetup setup;
        setup.name = name;
        setup.stats = stats;
        setup.weapons = weapons;
        setup.zombie = melee;
        engine::GameObject* root =
            engine.Instantiate(SoldierTemplate(setup), at, engine::EulerToQuat({0.0f, yaw, 0.0f}));
        auto* soldier = root->GetComponent<NPCSoldier>();
        soldier->rp->_teamID = team;
        (team == 1 ? teams->_team1 : teams->_team2).push_back(root);
        soldier->SetEnabled(true);
        engine.RunFrames(8);  // through OnSpawn
        return soldier;
    }

    // Holds the state machine's current answer for `frames` frames, returning every state seen.
    std::vector<FsmState> Watch(NPCSoldier* bot, int frames) {
        std::vector<FsmState> seen;
        for (int i = 0; i < frames; ++i) {
            engine.Tick();
            if (seen.empty() || seen.back() != bot->_FSM->_current) {
                seen.push_back(bot->_FSM->_current);
            }
        }
        return seen;
    }

    // The current state component's kind.
    static FsmState Current(const NPCSoldier* bot) { return bot->_FSM->_currentState->kind(); }

    void MovePlayer(const glm::vec3& at) { player->transform().SetPosition(at); }

    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{7}};
    engine::Scene& scene;
    GameManager* hub = nullptr;
    std::vector<GameMode*> modes;
    engine::FirstPersonPlayer* player = nullptr;
    K_PlayerStats* playerStats = nullptr;
    K_TeamManager* teams = nullptr;
    std::shared_ptr<NpcWeaponLists> weapons;
    std::shared_ptr<NpcStats> stats;
};

}  // namespace skirmish::ai_test
