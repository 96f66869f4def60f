// The command line: the game in a window, or a whole match without one.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/balance_table.h"
#include "app/command_line.h"
#include "app/match_report.h"
#include "app/match_series.h"
#include "app/run_store.h"
#include "match/difficulty.h"
#include "platform/core/log.h"
#include "platform/core/stop_signals.h"
#include "platform/prefs/preference_store.h"
#include "scenes/headless_match.h"
#include "scenes/map_plan.h"
#include "scenes/match_templates.h"
#include "scenes/screen_catalogue.h"
#include "windowed_game.h"

namespace {

// How the report names the store: the same words for every fresh temporary store, so that the
// same arguments print the same result.
std::string StoreLabel(const skirmish::RunStore& store) {
    return store.temporary() ? std::string("a fresh temporary store") : store.folder().string();
}

int RunHeadless(const skirmish::CommandLine& options, const skirmish::RunStore& store) {
    using namespace skirmish;
    engine::Log::SetQuiet(true);
    if (options.logAi) {
        engine::Log::EnableCategory("ai");
    }
    HeadlessMatchOptions match;
    match.mode = *options.mode;
    match.map = options.map;
    match.level = options.level.value_or(0);
    match.seed = options.seed;
    match.store = StoreLabel(store);
    match.frameLimit = options.frames;
    match.traceFile = options.trace;
    match.flow = options.flow;
    const HeadlessMatchResult result = RunHeadlessMatch(match, ShippedMatchAssets());
    if (!result.report) {
        std::fprintf(stderr, "skirmish: %s\n", result.error.c_str());
        // A broken asset is refused like a bad option; a stop signal ends the run as the signal
        // would have, for the shell that sent it.
        return result.stopSignal ? 128 + result.stopSignal : 2;
    }
    if (options.json) {
        // One JSON object on stdout and nothing else; the store is named inside it.
        std::fputs(FormatJson(*result.report).c_str(), stdout);
    } else {
        std::printf("%s\n", store.Describe().c_str());
        std::fputs(FormatSummary(*result.report).c_str(), stdout);
    }
    // Stopping where --frames asked is what was wanted, not a match that failed to end.
    return result.report->finished || result.stoppedAtFrameLimit ? 0 : 1;
}

// Many matches in child processes, summed up per mode.
int RunMatchSeries(const skirmish::CommandLine& options) {
    using namespace skirmish;
    // This very program, whatever path it was started by.
    const MatchSeriesResult series = PlayMatchSeries("/proc/self/exe", options);
    std::vector<BalanceFigures> modes;
    for (const std::string& text : series.reports) {
        nlohmann::json report;
        try {
            report = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            std::fprintf(stderr, "skirmish: --matches: a match printed no JSON report (%s)\n",
                         e.what());
            return 1;
        }
        const std::string mode = report.value("mode", "");
        auto it = std::find_if(modes.begin(), modes.end(),
                               [&mode](const BalanceFigures& f) { return f.mode == mode; });
        if (it == modes.end()) {
            modes.emplace_back();
            it = std::prev(modes.end());
        }
        AddMatch(*it, report);
    }
    std::fputs(options.json ? FormatBalanceJson(modes).c_str() : FormatBalanceTables(modes).c_str(),
               stdout);
    for (const std::string& failure : series.failures) {
        std::fprintf(stderr, "skirmish: --matches: %s\n", failure.c_str());
    }
    return series.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const skirmish::CommandLineResult parsed = skirmish::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "skirmish: %s\n", parsed.error.c_str());
        return 2;
    }
    const skirmish::CommandLine& options = *parsed.options;
    if (options.help) {
        std::fputs((skirmish::UsageText() + "\n" + skirmish::NamedScreensHelp()).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("skirmish %s\n", SKIRMISH_VERSION);
        return 0;
    }
    if (options.mapView) {
        return skirmish::RunMapView(*options.mapView, options.mapViewFile, options.heat);
    }
    if (options.difficulty) {
        skirmish::Difficulty::forcedForRun = skirmish::DifficultyFromName(*options.difficulty);
    }
    // Before anything is made that a signal must not leave behind (the temporary store), and
    // before SDL, which then leaves the signals to us.
    skirmish::engine::StopSignals::Install();
    const skirmish::RunStoreOpening store = skirmish::OpenRunStore(options);
    if (!store.store) {
        std::fprintf(stderr, "skirmish: %s\n", store.error.c_str());
        // Refused like a bad command line: this start asked for a folder it cannot have.
        return store.heldByAnotherCopy ? 2 : 1;
    }

    int status = 0;
    if (options.matches) {
        status = RunMatchSeries(options);
    } else if (options.headless && !options.screenshot) {
        status = RunHeadless(options, *store.store);
    } else {
        std::printf("%s\n", store.store->Describe().c_str());
        status = skirmish::RunWindowedGame(options);
    }

    if (!skirmish::engine::PreferenceStore::Current().Flush() && status == 0) {
        status = 1;
    }
    if (const int signal = skirmish::engine::StopSignals::Received(); signal && status == 1) {
        status = 128 + signal;  // a screenshot run the signal ended before its picture
    }
    // The store closes and a temporary one is removed as `store` goes, after its last save.
    return status;
}
