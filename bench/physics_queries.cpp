// Cost of the physics queries game code makes every frame, on map 0 with ten bot-like bodies:
// the player's aim ray, a bot's shot (a thin sphere cast), a sensor's overlap, and one physics
// step of the whole world.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/map_builder.h"
#include "data/map_definition.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using namespace skirmish;
using namespace skirmish::engine;

// Map 0 with ten kinematic capsule bodies (head on a child) standing round the centre.
class Arena {
public:
    Arena() : scene(engine.CreateLiveScene("bench")) {
        data::BuildMap(scene, data::LoadMap(0));
        for (int i = 0; i < 10; ++i) {
            GameObject* bot = scene.CreateObject("bot");
            bot->SetLayer(layers::kCharacters);
            bot->transform().SetPosition({-20.0f + 4.0f * i, 0.0f, 6.0f});
            bot->AddComponent<Rigidbody>()->SetKinematic(true);
            bot->AddComponent<CapsuleCollider>(0.4f, 1.8f, glm::vec3(0, 0.9f, 0));
            GameObject* head = scene.CreateObject("head", &bot->transform());
            head->SetLayer(layers::kCharacters);
            head->transform().SetLocalPosition({0, 1.7f, 0});
            head->AddComponent<SphereCollider>(0.2f);
        }
        engine.Tick();
    }
    Engine engine;
    Scene& scene;
};

void BM_RaycastAcrossMap(benchmark::State& state) {
    Arena arena;
    const glm::vec3 from(-38, 1.6f, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::Raycast(from, {1, 0, 0.05f}, 500.0f));
    }
}
BENCHMARK(BM_RaycastAcrossMap);

// The same line asked only whether anything is in the way, as sight lines ask.
void BM_RayBlockedAcrossMap(benchmark::State& state) {
    Arena arena;
    const glm::vec3 from(-38, 1.6f, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::RayBlocked(from, {1, 0, 0.05f}, 500.0f));
    }
}
BENCHMARK(BM_RayBlockedAcrossMap);

void BM_SphereCastShot(benchmark::State& state) {
    Arena arena;
    const glm::vec3 from(0, 1.5f, -20);
    const std::uint32_t mask = LayerMask::GetMask({layers::kProps, layers::kCharacters});
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::SphereCast(from, 0.1f, {0, 0, 1}, 50.0f, mask));
    }
}
BENCHMARK(BM_SphereCastShot);

void BM_OverlapSensor(benchmark::State& state) {
    Arena arena;
    const std::uint32_t mask = LayerMask::GetMask({layers::kCharacters});
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::OverlapSphere({0, 1, 0}, 30.0f, mask));
    }
}
BENCHMARK(BM_OverlapSensor);

void BM_OverlapAllLayers(benchmark::State& state) {
    Arena arena;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::OverlapSphere({0, 1, 0}, 5.0f));
    }
}
BENCHMARK(BM_OverlapAllLayers);

void BM_PhysicsStep(benchmark::State& state) {
    Arena arena;
    PhysicsWorld& world = PhysicsWorld::Of(arena.engine);
    for (auto _ : state) {
        world.StepPhysics(0.02);
    }
}
BENCHMARK(BM_PhysicsStep);

}  // namespace

BENCHMARK_MAIN();
