#include "app/command_line.h"

#include <charconv>
#include <functional>

namespace skirmish {
namespace {

bool ParseSeed(const std::string& text, std::uint32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// WxH, each side 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    return x != std::string::npos && ParseCount(text.substr(0, x), width) &&
           ParseCount(text.substr(x + 1), height) && width >= 16 && height >= 16 && width <= 8192 &&
           height <= 8192;
}

// The window's options; true when `arg` was one of them (an error, if any, in `error`).
bool ParseWindowOption(const std::string& arg, const std::function<bool(std::string&)>& value,
                       CommandLine& options, std::string& error) {
    std::string text;
    if (arg == "--screenshot") {
        if (!value(text) || text.empty()) {
            error = "--screenshot needs a file, as in --screenshot shot.png";
        } else {
            options.screenshot = text;
        }
    } else if (arg == "--frames") {
        if (!value(text)) {
            error = "--frames needs a number, as in --frames 60";
        } else if (!ParseCount(text, options.frames) || options.frames < 1 ||
                   options.frames > 100000) {
            error = "--frames: '" + text + "' is not a whole number from 1 to 100000";
        }
    } else if (arg == "--size") {
        if (!value(text)) {
            error = "--size needs a size, as in --size 1280x720";
        } else if (!ParseSize(text, options.width, options.height)) {
            error = "--size: '" + text + "' is not WIDTHxHEIGHT with sides from 16 to 8192";
        }
    } else {
        return false;
    }
    return true;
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
           "  --screenshot FILE.png  render with no window on screen and write the picture\n"
           "  --frames N        frames to run before the screenshot (default 30)\n"
           "  --size WxH        window or screenshot size in pixels (default 1280x720)\n"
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
        if (std::string error; ParseWindowOption(arg, value, options, error)) {
            if (!error.empty()) {
                return {std::nullopt, error};
            }
        } else if (arg == "--help" || arg == "-h") {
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
