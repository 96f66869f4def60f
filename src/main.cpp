// The command line: the game in a window, or a run without one.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_store.h"
#include "platform/prefs/preference_store.h"
#include "scenes/runtime_demo.h"
#include "windowed_game.h"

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
    std::printf("%s\n", store.store->Describe().c_str());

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
