// Per-frame cost of the runtime: dispatching updates to many components and resuming many
// waiting routines.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/routine/routine.h"

namespace {

using namespace skirmish::engine;

// Fills one live scene with many components and times whole engine ticks over them, first with a
// plain update each, then with a waiting routine each. The scene is filled and ticked once before
// the timed loop, so creation and first-frame work stay out of the result. Items are ticks times
// components, so the rate is per component.
struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += Time::deltaTime(); }
};

void BM_UpdateDispatch(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("bench");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        scene.CreateObject("o")->AddComponent<Spinner>();
    }
    engine.Tick();  // Start
    for (auto _ : state) {
        engine.Tick();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

struct Waiter : Component {
    Routine EveryFrame() {
        for (;;) {
            co_await WaitForNextFrame();
        }
    }
    // 1e9 seconds is over 31 years of game time, so the wait does not end during a run.
    Routine Sleeping() { co_await WaitForSeconds(1e9f); }
};

void BM_WaitingRoutines(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("bench");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* w = scene.CreateObject("w")->AddComponent<Waiter>();
        w->StartRoutine(state.range(1) ? w->EveryFrame() : w->Sleeping());
    }
    engine.Tick();
    for (auto _ : state) {
        engine.Tick();
    }
    // When the sleeping routines run, this rate counts routines kept waiting per second, not
    // resumptions.
    state.SetItemsProcessed(state.iterations() * count);
}
// Second argument: 1 = every routine resumes each frame, 0 = all wait on a long timer.
BENCHMARK(BM_WaitingRoutines)->Args({1000, 1})->Args({1000, 0});

}  // namespace

BENCHMARK_MAIN();
