// The command line: the game in a window, or a whole match without one.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/match_report.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/temporary_store.h"
#include "scenes/headless_match.h"
#include "scenes/match_templates.h"
#include "scenes/runtime_demo.h"

namespace {

// Opens the store the run plays on. A headless match is the autopilot's, not the player's: it
// gets a fresh temporary store unless --data-dir names one, so it never touches a real save.
int OpenStore(const skirmish::CommandLine& options,
              std::optional<skirmish::engine::TemporaryFolder>& scratch, std::string& label) {
    using skirmish::engine::PreferenceStore;
    std::filesystem::path folder;
    if (options.dataDir) {
        folder = *options.dataDir;
        label = folder.string();
    } else if (options.headless) {
        scratch.emplace("skirmish-match");
        folder = scratch->path();
        label = "a fresh temporary store";
    } else {
        folder = skirmish::engine::DefaultDataDir();
        label = folder.string();
    }
    if (folder.empty()) {
        std::fprintf(stderr,
                     "skirmish: no home folder to keep saved state in; "
                     "name one with --data-dir DIR\n");
        return 1;
    }
    auto opening = PreferenceStore::Open(folder);
    if (!opening.store) {
        std::fprintf(stderr, "skirmish: cannot open the saved state in %s: %s\n",
                     folder.string().c_str(), opening.error.c_str());
        return 1;
    }
    PreferenceStore::Install(std::move(opening.store));
    return 0;
}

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
    std::optional<skirmish::engine::TemporaryFolder> scratch;  // outlives the store in it
    std::string storeLabel;
    if (int status = OpenStore(options, scratch, storeLabel); status != 0) {
        return status;
    }

    int status = 0;
    if (options.headless) {
        status = RunHeadless(options, storeLabel);
    } else {
        // There is no window yet: the windowed start runs the runtime demo, and says so.
        std::printf("Skirmish %s: the game's window is not built yet; running a %s\n",
                    SKIRMISH_VERSION, "headless demo of the runtime instead.");
        const auto result = skirmish::RunRuntimeDemo(options.seed, 20.0);
        std::printf(
            "demo: seed %u, %lld frames, %.2f s of game time, %d waypoint laps, "
            "%d frames paused\n",
            options.seed, static_cast<long long>(result.frames), result.gameSeconds,
            result.laps, result.pausedFrames);
    }

    if (!skirmish::engine::PreferenceStore::Current().Flush() && status == 0) {
        status = 1;
    }
    // The temporary store goes with its folder: close it first.
    skirmish::engine::PreferenceStore::Install(nullptr);
    return status;
}
