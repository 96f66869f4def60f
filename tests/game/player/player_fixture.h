#pragma once

// A small match for the player: a floor with its navigation mesh (or a shipped map), the hub,
// the player built from its template and fed by a scripted input source, and plain targets
// (a record, a health and one "Flesh" body part) to shoot at.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "combat/k_damage_part.h"
#include "combat/k_health.h"
#include "data/map_builder.h"
#include "data/map_definition.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/prefs/temporary_store.h"
#include "progress/pref_keys.h"
#include "scenes/player_template.h"

namespace skirmish::player_test {

struct Target {
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    K_Health* health = nullptr;
    K_PlayerStats* stats = nullptr;
};

class PlayerMatch {
public:
    struct Options {
        int map = -1;       // -1: a plain 80 m floor
        bool floor = true;  // without a map: no floor, no navigation mesh
        GameModeType mode = GameModeType::TDM;
        bool buildPlayer = true;
        std::function<void()> beforePlayer = nullptr;  // e.g. stored keys the player reads when made
    };

    explicit PlayerMatch(Options options) : scene(engine.CreateLiveScene("match")) {
        AppController::ResetToDefaults();
        AppController::SelectedMode = options.mode;
        if (options.map >= 0) {
            data::BuildMap(scene, data::LoadMap(options.map));
        } else if (options.floor) {
            Floor();
        }
        hub = scene.CreateObject("Hub")->AddComponent<GameManager>();
        input = std::make_shared<engine::ScriptedInputSource>();
        engine::TouchInput::AddSource(input);
        if (options.beforePlayer) {
            options.beforePlayer();
        }
        if (options.buildPlayer) {
            parts = BuildPlayer(scene);
            hub->_fp = parts.player;
        }
    }
    PlayerMatch() : PlayerMatch(Options{}) {}
    ~PlayerMatch() { AppController::ResetToDefaults(); }

    void Floor() {
        engine::GameObject* floor = scene.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>(glm::vec3(80, 1, 80));
        engine::NavMeshSource source;
        source.walkable.push_back({{0, -0.5f, 0}, {80, 1, 80}});
        source.settings.cellSize = 0.5f;  // coarse is plenty for a bare floor, and quick
        scene.CreateObject("NavMesh")->AddComponent<engine::NavMeshSurface>(
            engine::NavMesh::Build(source));
    }

    // A combatant that stands still: a record, a health and a body part tagged `tag`.
    Target AddTarget(const std::string& name, const glm::vec3& at, int team = 2,
                     float hitPoints = 100.0f, const std::string& tag = "Flesh",
                     glm::vec3 size = {0.8f, 1.8f, 0.5f}) {
        Target t;
        t.root = scene.CreateObject(name);
        t.root->transform().SetPosition(at);
        t.root->SetLayer(engine::layers::kCharacters);
        t.stats = t.root->AddComponent<K_PlayerStats>();
        t.stats->_name = name;
        t.stats->_teamID = team;
        t.health = t.root->AddComponent<K_Health>();
        t.health->_hitPoints = t.health->_maxHitPoints = hitPoints;
        t.body = scene.CreateObject(name + "Body", &t.root->transform());
        t.body->transform().SetLocalPosition({0, size.y / 2, 0});
        t.body->SetTag(tag);
        t.body->SetLayer(engine::layers::kCharacters);
        t.body->AddComponent<engine::BoxCollider>(size);
        t.body->AddComponent<K_DamagePart>()->_health = t.health;
        return t;
    }

    // The player's weapon in hand (the stored primary) made exact, for shots that must land.
    engine::KitWeapon* SteadyWeapon() {
        engine::KitWeapon* w = parts.weapons->WeaponAt(prefs::primaryWeapon.Get());
        w->definition.spreadHip = w->definition.spreadAimed = 0.0f;
        return w;
    }

    void Place(const glm::vec3& at, float yaw = 0.0f) {
        parts.player->transform().SetPosition(at);
        parts.look->SetView(yaw, 0.0f);
    }
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }

    engine::TemporaryPreferenceStore store;
    engine::Engine engine;
    engine::Scene& scene;
    GameManager* hub = nullptr;
    PlayerParts parts;
    std::shared_ptr<engine::ScriptedInputSource> input;
};

}  // namespace skirmish::player_test
