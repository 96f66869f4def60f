// What it costs to get a match going: from the start of a headless run (a fresh engine, the
// data assets, the roster screen of a multiplayer mode, the map and its navigation mesh, the
// match scene) to the end of the match scene's first frame, per mode on map 0. "cold" builds
// the navigation mesh, as a first run of the game does; "kept" finds it in the cache, as every
// later run does. Process start-up before main (loading the program and its libraries) is
// outside; time the whole process from outside for that.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/command_line.h"
#include "match/game_mode_type.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/headless_match.h"
#include "scenes/match_templates.h"

namespace {

using namespace skirmish;

void BM_StartUp(benchmark::State& state) {
    const auto mode = static_cast<GameModeType>(state.range(0));
    const bool kept = state.range(1) != 0;
    // The process's own cache, in a folder of this run's: a cold start must find nothing.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("skirmish-bench-cache-" + std::to_string(::getpid()));
    ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    engine::Log::SetQuiet(true);
    const MatchSceneAssets assets = ShippedMatchAssets();
    HeadlessMatchOptions options;
    options.mode = mode;
    options.map = 0;
    options.seed = 1;
    options.stopAtMatchStart = true;
    if (kept) {
        engine::TemporaryPreferenceStore prefs;
        RunHeadlessMatch(options, assets);  // leaves the mesh in the cache
    }
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::TemporaryPreferenceStore prefs;
        if (!kept) {  // neither the process's memory nor the folder holds a mesh
            engine::NavMeshCache::Shared().ForgetMemory();
            std::filesystem::remove_all(folder);
        }
        state.ResumeTiming();
        const std::clock_t start = std::clock();
        const HeadlessMatchResult result = RunHeadlessMatch(options, assets);
        cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        if (!result.report || !result.stoppedAtFrameLimit) {
            state.SkipWithError("the match scene did not start");
            return;
        }
    }
    std::filesystem::remove_all(folder);
    state.SetLabel(HeadlessModeName(mode) + (kept ? " kept" : " cold"));
    state.counters["cpu_ms"] = 1000.0 * cpuSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartUp)
    ->ArgsProduct({{static_cast<int>(GameModeType::TDM), static_cast<int>(GameModeType::Levels),
                    static_cast<int>(GameModeType::ZombieMode)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
BENCHMARK_MAIN();
