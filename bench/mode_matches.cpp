// Whole headless matches of every mode on both maps, seeds 1 to 10, by each mode's own rules: how
// many seconds of game time one second of CPU buys, the start of each match (its map, its
// navigation mesh, its scene) included. The first match on a map builds its navigation mesh;
// the others find it kept, as a second run of the game does.
#include <ctime>
#include <string>

#include <benchmark/benchmark.h>

#include "app/command_line.h"
#include "match/game_mode_type.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/headless_match.h"
#include "scenes/match_templates.h"

namespace {

using namespace skirmish;

constexpr int kSeeds = 10;

void BM_MatchesOfMode(benchmark::State& state) {
    const auto mode = static_cast<GameModeType>(state.range(0));
    const int map = static_cast<int>(state.range(1));
    const MatchSceneAssets assets = ShippedMatchAssets();
    engine::Log::SetQuiet(true);
    double gameSeconds = 0.0;
    double cpuSeconds = 0.0;
    long long matches = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= kSeeds; ++seed) {
            engine::TemporaryPreferenceStore prefs;
            HeadlessMatchOptions options;
            options.mode = mode;
            options.map = map;
            options.seed = static_cast<std::uint32_t>(seed);
            const std::clock_t start = std::clock();
            const HeadlessMatchResult result = RunHeadlessMatch(options, assets);
            cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
            if (!result.report || !result.report->finished) {
                state.SkipWithError(("seed " + std::to_string(seed) + " did not finish").c_str());
                return;
            }
            gameSeconds += result.report->gameSeconds;
            ++matches;
        }
    }
    state.SetLabel(HeadlessModeName(mode) + " map " + std::to_string(map));
    state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
    state.counters["match_game_s"] = gameSeconds / static_cast<double>(matches);
}

void EveryMode(benchmark::internal::Benchmark* b) {
    for (const GameModeType mode :
         {GameModeType::TDM, GameModeType::KnivesOnly, GameModeType::ShotgunOnly,
          GameModeType::FreeForAll, GameModeType::Domination, GameModeType::Levels,
          GameModeType::ZombieMode}) {
        for (int map = 0; map < 2; ++map) {
            b->Args({static_cast<int>(mode), map});
        }
    }
}
BENCHMARK(BM_MatchesOfMode)
    ->Apply(EveryMode)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime();

}  // namespace
BENCHMARK_MAIN();
