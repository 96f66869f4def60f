// One five-minute team deathmatch, headless, the player on autopilot against nine bots: how many
// seconds of game time one second of CPU buys. The kill target is raised out of reach so the
// match runs its whole clock.
#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>

#include "data/game_mode_data.h"
#include "data/json_reader.h"
#include "platform/core/log.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/headless_match.h"
#include "scenes/match_templates.h"

namespace {

using namespace skirmish;

void BM_FiveMinuteTdm(benchmark::State& state) {
    MatchSceneAssets assets = ShippedMatchAssets();
    auto modes = std::make_shared<GameModeSet>(LoadGameModes(data::AssetDir() / "modes.json"));
    GameModeData& tdm = (*modes)[static_cast<std::size_t>(GameModeType::TDM)];
    tdm.KillsTarget = 100000;
    tdm.StartTimer = 300.0f;
    assets.modes = modes;
    engine::Log::SetQuiet(true);

    double gameSeconds = 0.0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        engine::TemporaryPreferenceStore prefs;
        HeadlessMatchOptions options;
        options.mode = GameModeType::TDM;
        options.map = 0;
        options.seed = 1;
        const std::clock_t start = std::clock();
        const HeadlessMatchResult result = RunHeadlessMatch(options, assets);
        cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        if (!result.report || !result.report->finished) {
            state.SkipWithError("the match did not finish");
            return;
        }
        gameSeconds += result.report->gameSeconds;
    }
    state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
    state.counters["match_game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FiveMinuteTdm)->Iterations(1)->Unit(benchmark::kSecond)->MeasureProcessCPUTime();

}  // namespace
BENCHMARK_MAIN();
