#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/game_mode_type.h"
#include "platform/ads/local_ad_settings.h"
#include "platform/core/calendar_clock.h"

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
    // The bots' difficulty for this run only ("easy", "normal" or "hard"); the stored setting
    // when not given, and never saved.
    std::optional<std::string> difficulty;
    bool json = false;
    bool logAi = false;
    // The match's event trace, with every combatant sampled each half second, as JSON lines.
    std::optional<std::string> trace;
    // Many headless matches at once (seeds seed .. seed + matches - 1, in `jobs` processes), and
    // one table of balance figures per mode instead of each match's result; `allModes` plays
    // them in every mode.
    std::optional<int> matches;
    int jobs = 1;
    bool allModes = false;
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
    // The window's local ad network (--ads): how it fills, how long it loads, what fails; or
    // none at all (--ads off). A headless match never has ads.
    engine::LocalAdSettings ads;
    bool adsGiven = false;
    bool adsOff = false;
    // The calendar's date and time for the whole run, moving on with the run's own clock (the
    // spin wheel's and the daily rewards' waits), instead of the device's real clock.
    std::optional<engine::CalendarMoment> clock;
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
