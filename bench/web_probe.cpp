// What the network indicator costs a frame: one poll of the probe while the far end sits on the
// request, while a name lookup that cannot succeed runs on libcurl's resolver thread, and with
// no transfer at all; and a whole menu frame with the status strip, its probe held in flight,
// beside the same frame with no probe to move (the ratio is what the probe adds to a frame).
#include <chrono>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/device/web_probe.h"
#include "platform/prefs/temporary_store.h"
#include "progress/pref_keys.h"
#include "scenes/device_status_strip.h"
#include "support/local_http_server.h"

namespace {

using skirmish::engine::WebProbe;
using skirmish::test::LocalHttpServer;

void StartOrSkip(benchmark::State& state, WebProbe& probe, const std::string& url) {
    std::string error;
    if (!probe.Start(url, 600.0, error)) {
        state.SkipWithError(error.c_str());
    }
}

void BM_PollWhileTheServerHoldsTheAnswer(benchmark::State& state) {
    LocalHttpServer server(LocalHttpServer::Answer::WhenReleased);
    server.holdLimit = std::chrono::minutes(10);
    WebProbe probe;
    StartOrSkip(state, probe, server.url());
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe.Poll());
    }
}
BENCHMARK(BM_PollWhileTheServerHoldsTheAnswer);

void BM_PollDuringANameLookup(benchmark::State& state) {
    WebProbe probe;
    // ".invalid" never resolves; with no network the lookup waits out the resolver's timeout.
    StartOrSkip(state, probe, "http://probe.invalid/");
    for (auto _ : state) {
        if (!probe.inFlight()) {
            StartOrSkip(state, probe, "http://probe.invalid/");
        }
        benchmark::DoNotOptimize(probe.Poll());
    }
}
BENCHMARK(BM_PollDuringANameLookup);

void BM_PollWithNothingInFlight(benchmark::State& state) {
    WebProbe probe;
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe.Poll());
    }
}
BENCHMARK(BM_PollWithNothingInFlight);

// A frame of a scene holding only the status strip. Arg 1: the probe is held in flight by the
// local server all along; arg 0: the stored address is no web address, so nothing is sent.
void BM_StatusStripFrame(benchmark::State& state) {
    skirmish::engine::TemporaryPreferenceStore prefs;
    LocalHttpServer server(LocalHttpServer::Answer::WhenReleased);
    server.holdLimit = std::chrono::minutes(10);
    skirmish::prefs::networkProbeAddress.Set(state.range(0) ? server.url() : "none");
    skirmish::engine::Engine engine;
    skirmish::engine::Scene& scene = engine.CreateLiveScene("menu");
    skirmish::engine::GameObject* canvas = scene.CreateObject("canvas");
    skirmish::BuildDeviceStatusStrip(scene, canvas);
    for (auto _ : state) {
        engine.Tick();
    }
}
BENCHMARK(BM_StatusStripFrame)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
