// Cost of one 60 Hz frame of ten bots fighting on map 0 (sensors, state machines, agents,
// weapons, physics step), and of each of those parts on its own, so the frame's cost can be
// split. The match is played for 20 s first, so the bots are spread out and in combat.
#include <benchmark/benchmark.h>

#include "ai/ai_state_machine.h"
#include "ai/field_of_view.h"
#include "game/ai/bot_match.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace skirmish;

struct WarmMatch {
    WarmMatch() : match(3) {
        engine::Log::SetQuiet(true);
        match.engine.RunFrames(60 * 20);
    }
    engine::LogCapture log;
    ai_test::BotMatch match;
};

void BM_TenBotFrame(benchmark::State& state) {
    WarmMatch warm;
    for (auto _ : state) {
        warm.match.engine.Tick();
    }
}
BENCHMARK(BM_TenBotFrame)->Unit(benchmark::kMicrosecond);

void BM_TenSensorScans(benchmark::State& state) {
    WarmMatch warm;
    for (auto _ : state) {
        for (NPCSoldier* bot : warm.match.bots) {
            if (bot->_Fov && bot->_Fov->isActiveAndEnabled()) {
                bot->_Fov->FindVisibleTargets();
            }
        }
    }
}
BENCHMARK(BM_TenSensorScans)->Unit(benchmark::kMicrosecond);

void BM_TenStateMachineTicks(benchmark::State& state) {
    WarmMatch warm;
    for (auto _ : state) {
        for (NPCSoldier* bot : warm.match.bots) {
            if (bot->_FSM && bot->_FSM->isActiveAndEnabled()) {
                bot->_FSM->Update();
            }
        }
    }
}
BENCHMARK(BM_TenStateMachineTicks)->Unit(benchmark::kMicrosecond);

void BM_TenAgentSteps(benchmark::State& state) {
    WarmMatch warm;
    for (auto _ : state) {
        for (NPCSoldier* bot : warm.match.bots) {
            if (bot->_navmeshAgent && bot->_navmeshAgent->isActiveAndEnabled()) {
                bot->_navmeshAgent->Update();
            }
        }
    }
}
BENCHMARK(BM_TenAgentSteps)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepWithTenBots(benchmark::State& state) {
    WarmMatch warm;
    auto& world = warm.match.engine.Facility<engine::PhysicsWorld>();
    for (auto _ : state) {
        world.StepPhysics(1.0 / 50.0);
    }
}
BENCHMARK(BM_PhysicsStepWithTenBots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
