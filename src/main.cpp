// The command line: the game in a window, or a run without one.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "scenes/runtime_demo.h"
#include "windowed_game.h"

namespace {

int OpenStore(const skirmish::CommandLine& options) {
    using skirmish::engine::PreferenceStore;
    const auto folder = options.dataDir ? std::filesystem::path(*options.dataDir)
                                        : skirmish::engine::DefaultDataDir();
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
    if (int status = OpenStore(options); status != 0) {
        return status;
    }

    if (!options.headless || options.screenshot) {
        const int status = skirmish::RunWindowedGame(options);
        const bool flushed = skirmish::engine::PreferenceStore::Current().Flush();
        return status != 0 ? status : (flushed ? 0 : 1);
    }

    // There is no headless match yet: --headless runs the runtime demo, and says so.
    std::printf("Skirmish %s: the game's window and matches are not built yet; running a %s\n",
                SKIRMISH_VERSION, "headless demo of the runtime instead.");
    const auto result = skirmish::RunRuntimeDemo(options.seed, 20.0);
    std::printf(
        "demo: seed %u, %lld frames, %.2f s of game time, %d waypoint laps, "
        "%d frames paused\n",
        options.seed, static_cast<long long>(result.frames), result.gameSeconds, result.laps,
        result.pausedFrames);

    if (!skirmish::engine::PreferenceStore::Current().Flush()) {
        return 1;
    }
    return 0;
}
