// Cost of one frame of the player on map 0: the walker's step (capsule sweeps up, along and
// down), the look, and the player update (the 500 m aim ray, automatic fire, the weapon set),
// without the rest of the engine's frame. "Firing" holds the trigger on a target under the
// crosshair, so every sixth frame also runs a shot's hit test and the hit report.
#include <benchmark/benchmark.h>

#include "data/map_builder.h"
#include "data/map_definition.h"
#include "match/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/player_template.h"

namespace {

using namespace skirmish;

class PlayerArena {
public:
    PlayerArena() : scene(engine.CreateLiveScene("bench")) {
        data::BuildMap(scene, data::LoadMap(0));
        hub = scene.CreateObject("Hub")->AddComponent<GameManager>();
        parts = BuildPlayer(scene);
        hub->_fp = parts.player;
        engine::GameObject* target = scene.CreateObject("Target");
        target->SetTag("Flesh");
        target->SetLayer(engine::layers::kCharacters);
        target->transform().SetPosition({-20.0f, 1.0f, 0.0f});
        target->AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 2.0f, 6.0f));
        Reset();
        engine.RunFrames(2);
        GameManager::gameStart() = true;
        parts.walker->readInput = false;
        parts.look->readInput = false;
    }
    void Reset() {
        parts.player->transform().SetPosition({-36.0f, 0.0f, 0.0f});
        parts.look->SetView(90.0f, 0.0f);
    }
    // One player frame; the walker's step stands for the physics steps of the frame.
    void Frame(int i) {
        if (i % 300 == 0) {
            Reset();
        }
        parts.walker->SetMoveInput({0.3f, 1.0f});
        parts.look->Look({(i % 40 < 20) ? 0.2f : -0.2f, 0.0f});
        engine.time().time += 1.0 / 60.0;  // the weapons' fire interval runs on the game clock
        parts.walker->Step(1.0f / 60.0f);
        parts.player->Update();
    }

    engine::TemporaryPreferenceStore store;
    engine::Engine engine;
    engine::Scene& scene;
    GameManager* hub = nullptr;
    PlayerParts parts;
};

void BM_PlayerFrame(benchmark::State& state) {
    PlayerArena arena;
    const bool firing = state.range(0) != 0;
    arena.hub->autoShoot = firing;
    engine::KitWeapon* gun = arena.parts.weapons->currentWeapon();
    gun->ammo = gun->maxAmmo = 1 << 30;
    int i = 0;
    for (auto _ : state) {
        if (firing && gun->bulletsLeft == 0) {
            gun->bulletsLeft = gun->definition.magazine;  // keep firing rather than reloading
        }
        arena.Frame(i++);
        benchmark::DoNotOptimize(arena.parts.player->aimHit());
    }
    state.counters["shots"] = static_cast<double>(gun->firecount);
}
BENCHMARK(BM_PlayerFrame)->Arg(0)->Arg(1)->ArgNames({"firing"});

}  // namespace

BENCHMARK_MAIN();
