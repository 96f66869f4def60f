#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skirmish {

// What the player asked for on the command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> dataDir;  // where the preference store lives
    std::uint32_t seed = 0;
    // Screenshot mode: render `frames` frames with no window on screen, then write the PNG.
    std::optional<std::string> screenshot;
    int frames = 30;
    int width = 1280;  // window or screenshot size in pixels
    int height = 720;
};

struct CommandLineResult {
    std::optional<CommandLine> options;  // empty when the arguments were refused
    std::string error;                   // what was wrong, for the player to read
};

// Parses argv[1..]. Unknown options, missing values and bad numbers are refused with a message
// that names the argument; nothing is guessed.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace skirmish
