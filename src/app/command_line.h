#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/game_mode_type.h"

namespace skirmish {

// What the player asked for on the command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> dataDir;  // where the preference store lives
    std::uint32_t seed = 0;
    // A headless match: the mode to play (required with --headless), the map (drawn at random
    // from the seed when not given), JSON output and the bots' explanations.
    std::optional<GameModeType> mode;
    std::optional<int> map;
    std::optional<int> level;  // campaign and zombie matches; 0 when not given
    bool json = false;
    bool logAi = false;
    // Adds how the fighting flowed (where each kill happened, the first kill, idle and stuck
    // bots) to the --json output.
    bool flow = false;
    // Screenshot mode: render `frames` frames with no window on screen, then write the PNG.
    // With --headless, `frames` stops the match after that many frames instead (a screenshot
    // run of the same seed and frames plays the same frames).
    std::optional<std::string> screenshot;
    std::optional<int> frames;  // 30 for a screenshot when not given
    int width = 1280;           // window or screenshot size in pixels
    int height = 720;
    // The window's player is played by the autopilot, as in a headless match (a demo, and
    // screenshots of a match in action).
    bool autopilot = false;
    // A timed script of input events replayed through the window's event queue (see
    // platform/input/input_script.h for its format), and, at the end of a screenshot run, a list
    // of the buttons and texts on the last picture.
    std::optional<std::string> input;
    bool printScreen = false;
    // A screen to open by name instead of the match (the names are in the scene catalogue).
    std::optional<std::string> scene;
    // The designer's map picture: map `mapView` drawn from above into `mapViewFile`, with the
    // kills and deaths of the headless matches' JSON files in `heat` (written with --flow).
    std::optional<int> mapView;
    std::string mapViewFile;
    std::vector<std::string> heat;
};

// The --mode word of each mode a headless match can play ("levels" and "zombie" for the
// campaign and zombie levels), and back.
std::optional<GameModeType> HeadlessModeFromName(std::string_view name);
std::string HeadlessModeName(GameModeType mode);

struct CommandLineResult {
    std::optional<CommandLine> options;  // empty when the arguments were refused
    std::string error;                   // what was wrong, for the player to read
};

// Parses argv[1..]. Unknown options, missing values and bad numbers are refused with a message
// that names the argument; nothing is guessed.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace skirmish
