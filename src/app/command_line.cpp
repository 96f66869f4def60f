#include "app/command_line.h"

#include <charconv>

namespace skirmish {
namespace {

bool ParseSeed(const std::string& text, std::uint32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string UsageText() {
    return "usage: skirmish [options]\n"
           "\n"
           "  --headless        run without a window (for now: a short demo of the runtime)\n"
           "  --seed N          seed of the run's random generator (0 to 4294967295)\n"
           "  --data-dir DIR    keep saved progress and settings in DIR (default: the game\n"
           "                    uses $XDG_DATA_HOME/skirmish or ~/.local/share/skirmish; a\n"
           "                    headless run starts from a fresh temporary store)\n"
           "  --help            show this text\n"
           "  --version         show the version\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                return false;
            }
            out = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir") {
            std::string dir;
            if (!value(dir) || dir.empty()) {
                return {std::nullopt,
                        "--data-dir needs a folder, as in --data-dir ~/skirmish-save"};
            }
            options.dataDir = dir;
        } else if (arg == "--seed") {
            std::string text;
            if (!value(text)) {
                return {std::nullopt, "--seed needs a number, as in --seed 7"};
            }
            if (!ParseSeed(text, options.seed)) {
                return {std::nullopt,
                        "--seed: '" + text + "' is not a whole number from 0 to 4294967295"};
            }
        } else {
            return {std::nullopt, "unknown option '" + arg + "' (see --help)"};
        }
    }
    return {options, ""};
}

}  // namespace skirmish
