// Cost of navigation on map 0: building the mesh when the map loads, one path query from base
// to base, one sample, and ten agents walking for one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/map_builder.h"
#include "data/map_definition.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"

namespace {

using namespace skirmish;
using namespace skirmish::engine;

// Times navigation on map 0 at two scales. The build benchmark makes a fresh engine and scene in
// each iteration, so their setup and teardown are timed with the map, while reading the map
// definition is not. The other benchmarks build the map once, before their loops, and time queries
// or agent updates against that one mesh.
void BM_BuildMap0(benchmark::State& state) {
    const data::MapDefinition map = data::LoadMap(0);
    for (auto _ : state) {
        Engine engine;
        Scene& scene = engine.CreateLiveScene("bench");
        benchmark::DoNotOptimize(data::BuildMap(scene, map));
    }
}
BENCHMARK(BM_BuildMap0)->Unit(benchmark::kMillisecond);

struct Map0 {
    Map0() : scene(engine.CreateLiveScene("bench")) {
        map = data::LoadMap(0);
        data::BuildMap(scene, map);
        mesh = NavMesh::Of(engine);
    }
    // The engine must stay declared before the scene: members are initialised in declaration
    // order, and the scene reference comes from a call on the engine.
    Engine engine;
    Scene& scene;
    data::MapDefinition map;
    NavMesh* mesh;
};

void BM_PathBaseToBase(benchmark::State& state) {
    Map0 m;
    // One path object serves all iterations, so constructing it is not timed.
    NavMeshPath path;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            m.mesh->CalculatePath(m.map.t1Spawn, m.map.t2Spawn, kWalkableAreaMask, path));
    }
}
BENCHMARK(BM_PathBaseToBase);

void BM_SamplePosition(benchmark::State& state) {
    Map0 m;
    const auto radius = static_cast<float>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.mesh->SamplePosition({7, 3, -11}, radius, kAllAreas));
    }
}
// 1 m: a validity check; 25 m: the spawner's search.
BENCHMARK(BM_SamplePosition)->Arg(1)->Arg(25);

void BM_TenAgentsOneFrame(benchmark::State& state) {
    Map0 m;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        GameObject* o = m.scene.CreateObject("agent");
        // Spreads the agents 2 m apart along z, from -9 for the first to -9 + 2 * 9 = 9 for the
        // last.
        o->transform().SetPosition(m.map.t1Spawn + glm::vec3(0, 0, -9.0f + 2.0f * i));
        agents.push_back(o->AddComponent<NavMeshAgent>());
    }
    m.engine.Tick();
    // Each walks back and forth between the bases, so every frame is spent walking.
    auto retarget = [&](NavMeshAgent* a, int i) {
        // The sign of x picks the goal: an agent at x = -30 is sent to t2Spawn, one at x = 30 to
        // t1Spawn. This relies on the bases lying on opposite sides of x = 0. The z offset keeps
        // each agent in its own lane.
        const glm::vec3 there = a->transform().position().x < 0 ? m.map.t2Spawn : m.map.t1Spawn;
        a->SetDestination(there + glm::vec3(0, 0, -9.0f + 2.0f * i));
    };
    for (int i = 0; i < 10; ++i) {
        retarget(agents[static_cast<std::size_t>(i)], i);
    }
    for (auto _ : state) {
        for (NavMeshAgent* a : agents) {
            // Calls the agents directly instead of ticking the engine, so the rest of a frame is
            // not in the time.
            a->Update();
        }
        state.PauseTiming();
        for (int i = 0; i < 10; ++i) {
            if (agents[static_cast<std::size_t>(i)]->remainingDistance() < 0.5f) {
                retarget(agents[static_cast<std::size_t>(i)], i);
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenAgentsOneFrame);

}  // namespace

BENCHMARK_MAIN();
