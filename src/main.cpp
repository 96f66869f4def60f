// The command line: the game in a window, or a whole match without one.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/match_report.h"
#include "app/run_store.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "scenes/headless_match.h"
#include "scenes/match_templates.h"
#include "scenes/runtime_demo.h"

namespace {

int RunHeadless(const skirmish::CommandLine& options, const std::string& storeLabel) {
    using namespace skirmish;
    engine::Log::SetQuiet(true);
    if (options.logAi) {
        engine::Log::EnableCategory("ai");
    }
    const std::optional<MatchSceneAssets> assets = ShippedMatchAssets();
    if (!assets) {
        std::fprintf(stderr, "skirmish: %s\n", MissingMatchTemplates().c_str());
        return 1;
    }
    HeadlessMatchOptions match;
    match.mode = *options.mode;
    match.map = options.map;
    match.level = options.level.value_or(0);
    match.seed = options.seed;
    match.store = storeLabel;
    const HeadlessMatchResult result = RunHeadlessMatch(match, *assets);
    if (!result.report) {
        std::fprintf(stderr, "skirmish: %s\n", result.error.c_str());
        return 2;
    }
    const std::string text =
        options.json ? FormatJson(*result.report) : FormatSummary(*result.report);
    std::fputs(text.c_str(), stdout);
    return result.report->finished ? 0 : 1;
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
        std::fputs(skirmish::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("skirmish %s\n", SKIRMISH_VERSION);
        return 0;
    }
    const skirmish::RunStoreOpening store = skirmish::OpenRunStore(options);
    if (!store.store) {
        std::fprintf(stderr, "skirmish: %s\n", store.error.c_str());
        // Refused like a bad command line: this start asked for a folder it cannot have.
        return store.heldByAnotherCopy ? 2 : 1;
    }

    // Which store the run uses comes first; a JSON report keeps stdout to itself.
    const std::string described = store.store->Describe();
    std::fprintf(options.headless && options.json ? stderr : stdout, "%s\n", described.c_str());

    int status = 0;
    if (options.headless) {
        const std::string prefix = "store: ";
        status = RunHeadless(options,
                             described.substr(described.rfind(prefix, 0) == 0 ? prefix.size() : 0));
    } else {
        // There is no window yet: the windowed start runs the runtime demo, and says so.
        std::printf("Skirmish %s: the game's window is not built yet; running a %s\n",
                    SKIRMISH_VERSION, "headless demo of the runtime instead.");
        const auto result = skirmish::RunRuntimeDemo(options.seed, 20.0);
        std::printf(
            "demo: seed %u, %lld frames, %.2f s of game time, %d waypoint laps, "
            "%d frames paused\n",
            options.seed, static_cast<long long>(result.frames), result.gameSeconds, result.laps,
            result.pausedFrames);
    }

    if (!skirmish::engine::PreferenceStore::Current().Flush() && status == 0) {
        status = 1;
    }
    return status;
}
