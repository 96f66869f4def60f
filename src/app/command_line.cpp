/*
 * Turns the program's arguments into a CommandLine, or into one message saying what is wrong.
 * ParseCommandLine walks the arguments once, offering each first to ParseWindowOption and then to
 * its own chain of options; both take an option's value through the same small function, which
 * moves the walk forward. Rules about options that need or exclude each other are checked only
 * after the walk, so the order in which options are typed does not matter to them. The mode table
 * serves both directions, from word to mode and back.
 */
#include "app/command_line.h"

#include <array>
#include <charconv>
#include <functional>
#include <string_view>
#include <utility>

#include "match/difficulty.h"

namespace skirmish {
namespace {

// The words --mode accepts, which are also the names HeadlessModeName gives back. The size is
// written out, so it has to grow with the list: an entry too many does not compile, and a size too
// large leaves a blank pair whose empty word would match an empty name.
constexpr std::array<std::pair<std::string_view, GameModeType>, 7> kHeadlessModes = {{
    {"tdm", GameModeType::TDM},
    {"knives", GameModeType::KnivesOnly},
    {"shotguns", GameModeType::ShotgunOnly},
    {"ffa", GameModeType::FreeForAll},
    {"domination", GameModeType::Domination},
    {"levels", GameModeType::Levels},
    {"zombie", GameModeType::ZombieMode},
}};
// Written by hand for the error messages, so a mode added to the table has to be added here and in
// UsageText too.
constexpr const char* kModeChoices = "tdm, knives, shotguns, ffa, domination, levels or zombie";

// Map and level numbers: plain decimal, from 0.
bool ParseIndex(const std::string& text, int& out) {
    // from_chars takes no leading space or plus sign and stops at the first character that does
    // not fit, so ptr has to reach the end: "3x" and "1.5" are refused. A minus sign is read, and
    // the last test turns "-1" away.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out >= 0;
}

// The type sets the range: 4294967296 does not fit in 32 bits and is reported as an error instead
// of wrapping round, and a minus sign is not accepted for an unsigned number.
bool ParseSeed(const std::string& text, std::uint32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Accepts negative numbers and zero; each caller checks the range it needs.
bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// WxH, each side 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1280x720" gives "1280" and "720", while "1280x720x2" leaves "720x2"
    // for the height, which is not a number. The sides are written as they are parsed, so a
    // refused size may already have changed width or height; the caller drops the options on any
    // error.
    const auto x = text.find('x');
    return x != std::string::npos && ParseCount(text.substr(0, x), width) &&
           ParseCount(text.substr(x + 1), height) && width >= 16 && height >= 16 && width <= 8192 &&
           height <= 8192;
}

// The window's options; true when `arg` was one of them (an error, if any, in `error`).
bool ParseWindowOption(const std::string& arg, const std::function<bool(std::string&)>& value,
                       CommandLine& options, std::string& error) {
    // Each option that takes a value fetches it by calling value, which also steps over it in the
    // caller's walk. It must therefore be called once per expected value, and only after the
    // option has been recognised.
    std::string text;
    if (arg == "--screenshot") {
        // An empty argument still counts as a value, so options that name a file or a screen test
        // for it themselves.
        if (!value(text) || text.empty()) {
            error = "--screenshot needs a file, as in --screenshot shot.png";
        } else {
            options.screenshot = text;
        }
    } else if (arg == "--frames") {
        if (!value(text)) {
            // Here no value at all gets an example, while a value that is present but wrong is
            // quoted back in the next branch.
            error = "--frames needs a number, as in --frames 60";
        } else if (int frames = 0; !ParseCount(text, frames) || frames < 1 || frames > 100000) {
            error = "--frames: '" + text + "' is not a whole number from 1 to 100000";
        } else {
            options.frames = frames;
        }
    } else if (arg == "--size") {
        if (!value(text)) {
            error = "--size needs a size, as in --size 1280x720";
        } else if (!ParseSize(text, options.width, options.height)) {
            error = "--size: '" + text + "' is not WIDTHxHEIGHT with sides from 16 to 8192";
        }
    } else if (arg == "--autopilot") {
        options.autopilot = true;
    } else if (arg == "--input") {
        if (!value(text) || text.empty()) {
            error = "--input needs a script of input events, as in --input play.txt";
        } else {
            options.input = text;
        }
    } else if (arg == "--print-screen") {
        options.printScreen = true;
    } else if (arg == "--ads") {
        if (!value(text) || text.empty()) {
            error = "--ads needs settings, as in --ads fill=0.5,load=2s (or --ads off)";
        } else if (text == "off") {
            // adsGiven is set for "off" as well, so the later check refuses any --ads in a plain
            // headless match, whatever its settings.
            options.adsOff = options.adsGiven = true;
        } else if (engine::LocalAdSettingsParse parsed = engine::ParseLocalAdSettings(text);
                   !parsed.settings) {
            error = "--ads: " + parsed.error;
        } else {
            options.ads = *parsed.settings;
            options.adsGiven = true;
        }
    } else if (arg == "--clock") {
        if (!value(text)) {
            // The converted moment is kept, not the text, so a bad date is refused here before
            // anything starts.
            error = "--clock needs a date and time, as in --clock 2026-12-25T10:00:00Z";
        } else if (const auto moment = engine::ParseCalendarMoment(text)) {
            options.clock = moment;
        } else {
            error = "--clock: '" + text +
                    "' is not a date and time like 2026-12-25T10:00:00Z or "
                    "2026-12-25T11:00:00+01:00";
        }
    } else if (arg == "--scene") {
        if (!value(text) || text.empty()) {
            error = "--scene needs a screen's name, as in --scene lobby";
        } else {
            // Only stored: whether a screen of this name exists is not checked here.
            options.scene = text;
        }
    } else {
        // False means the option is not one of these, and the caller goes on to its own list. A
        // recognised option with a bad value still returns true, with the reason in error.
        return false;
    }
    return true;
}

}  // namespace

// The match is exact, so "TDM" in capitals is not found. "all" is not in the table either;
// ParseCommandLine handles that word before asking.
std::optional<GameModeType> HeadlessModeFromName(std::string_view name) {
    for (const auto& [word, mode] : kHeadlessModes) {
        if (word == name) {
            return mode;
        }
    }
    return std::nullopt;
}

std::string HeadlessModeName(GameModeType mode) {
    for (const auto& [word, candidate] : kHeadlessModes) {
        if (candidate == mode) {
            return std::string(word);
        }
    }
    // A mode outside the table still gets a printable name, made from its number.
    return "mode " + std::to_string(static_cast<int>(mode));
}

// The text stands apart from the parser: an option, range or default changed there has to be
// changed here by hand. Adjacent literals join into one string, so each line carries its own line
// break.
std::string UsageText() {
    return "usage: skirmish [--mode M] [--map N] [--level N] [--seed S] [--autopilot]\n"
           "                [--size WxH] [--data-dir DIR]\n"
           "       skirmish --screenshot FILE.png [--frames N] [--input FILE] [--print-screen]\n"
           "                [--scene NAME] [--clock YYYY-MM-DDTHH:MM:SSZ]\n"
           "                [the window's options]\n"
           "       skirmish --headless --mode tdm|knives|shotguns|ffa|domination|levels|zombie\n"
           "                [--map N] [--level N] [--seed S] [--json] [--log-ai]\n"
           "                [--difficulty easy|normal|hard]\n"
           "                [--frames N] [--data-dir DIR] [--trace FILE] [--flow]\n"
           "       skirmish --headless --matches N [--jobs J] --mode M|all [--map N]\n"
           "                [--level N] [--seed S] [--json]\n"
           "       skirmish --map-view N FILE.png [--heat MATCH.json]...\n"
           "\n"
           "Without --headless the game opens a window at its title and main menu. --mode,\n"
           "--map, --level or --autopilot go straight to that match's loading screen instead\n"
           "(quick play: team deathmatch on map 0 unless --mode and --map say otherwise).\n"
           "\n"
           "  --mode M          the match's mode: tdm, knives, shotguns, ffa, domination,\n"
           "                    levels or zombie (default tdm; required with --headless)\n"
           "  --map N           the map's number (default: map 0 in the window; drawn from the\n"
           "                    seed in a headless match)\n"
           "  --level N         the campaign or zombie level, from 0 (default 0)\n"
           "  --difficulty D    the bots' difficulty for this run: easy, normal or hard\n"
           "                    (default: the stored setting; normal in a fresh store)\n"
           "  --seed N          seed of the run's random generator (0 to 4294967295, default 0)\n"
           "  --autopilot       the window's player plays itself, as in a headless match\n"
           "  --size WxH        window or screenshot size in pixels (default 1280x720)\n"
           "  --data-dir DIR    keep saved progress and settings in DIR (default: the game\n"
           "                    uses $XDG_DATA_HOME/skirmish or ~/.local/share/skirmish; a\n"
           "                    headless or screenshot run starts from a fresh temporary store)\n"
           "  --screenshot FILE.png  render with no window on screen and write the picture\n"
           "  --frames N        frames to run before the screenshot (default 30); with\n"
           "                    --headless, stop the match after N frames (as a screenshot\n"
           "                    of the same seed would) and print its result so far\n"
           "  --input FILE      replay a script of keys, clicks, controller and window events,\n"
           "                    timed by frame number, through the window's event queue (the\n"
           "                    format is in the README)\n"
           "  --scene NAME      open the named screen instead of the match (listed below)\n"
           "  --clock T         the calendar's date and time (2026-12-25T10:00:00Z, or with an\n"
           "                    offset such as +01:00) instead of the device's clock; it moves\n"
           "                    on with the run (the spin wheel's and daily rewards' waits)\n"
           "  --print-screen    after a screenshot, list the buttons (with their positions)\n"
           "                    and texts on it, and the camera it is seen through\n"
           "  --ads SETTINGS    the window's local ad network: fill=F (0 to 1), load=D,\n"
           "                    reward=D (a video's length), fail=load|show|none, comma-\n"
           "                    separated, D as 2s or 300ms (default fill=1,load=0.5s,\n"
           "                    reward=5s); --ads off shows no ads at all\n"
           "  --headless        play one whole match without a window, the player on autopilot,\n"
           "                    as fast as the machine allows, and print its result\n"
           "  --json            print the result as one JSON object, with a breakdown per\n"
           "                    combatant and the hash of the match's event trace\n"
           "  --log-ai          explain every bot decision on the log (stderr)\n"
           "  --trace FILE      write the match's event trace to FILE as JSON lines, with\n"
           "                    every combatant's place and state each half second\n"
           "  --matches N       play N matches (seeds S to S+N-1) and print one table per\n"
           "                    mode of balance figures (--json: one object); --mode all\n"
           "                    plays every mode\n"
           "  --jobs J          play J of those matches at once, each in its own process\n"
           "  --flow            with --json: where every kill happened, the first kill's time,\n"
           "                    and the share of time bots stood idle or stuck\n"
           "  --map-view N FILE.png  draw map N from above: boxes shaded by height, spawn\n"
           "                    points, the capture zone and the navigation mesh\n"
           "  --heat MATCH.json with --map-view: mark where combatants died (red) and killed\n"
           "                    (blue), from headless matches run with --json --flow; repeat\n"
           "                    it for several matches\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "Controls: move W A S D or the arrows, look with the mouse, fire left button, aim\n"
           "right button, reload R, jump Space, crouch C, run Left Shift, grenade G, medikit H,\n"
           "weapons 1 / 2 or the wheel, streaks 3 / 4 / 5, automatic fire T, pause Esc.\n"
           "A game controller: left stick moves, right stick looks, right trigger fires, left\n"
           "trigger aims, A jumps, B crouches, X reloads, Y switches weapon, the shoulders throw\n"
           "a grenade and use a medikit, Start pauses.\n";
}

// On success the result holds the options and an empty error; on failure it holds no options and
// the message. The first problem met ends the parsing, so one message is reported at a time. An
// option given twice mostly keeps its last value, while --heat collects them all.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine options;
    // Walks by index because value moves i past what it consumes.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) -> bool {
            // A following argument that starts with "--" is taken as the next option, so "--map
            // --json" reports a missing map number. A single dash passes: "--map -1" hands over
            // "-1", which ParseIndex then refuses. On failure out is left as it was.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                return false;
            }
            // arg stays bound to the option's own name while i moves on, so messages built later
            // still name the option and not its value.
            out = args[++i];
            return true;
        };
        // An empty error after a true return means the window option was taken in full, and the
        // walk goes on to the next argument.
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
        } else if (arg == "--mode") {
            std::string name;
            if (!value(name)) {
                return {std::nullopt, std::string("--mode needs a mode: ") + kModeChoices};
            }
            // Assigned on every --mode, so a later "--mode ffa" also cancels an earlier "--mode
            // all".
            options.allModes = name == "all";
            // With "all" the mode is set to TDM so that the checks below find a mode present;
            // allModes is what tells the two apart.
            options.mode =
                options.allModes ? std::optional(GameModeType::TDM) : HeadlessModeFromName(name);
            if (!options.mode) {
                return {std::nullopt,
                        "--mode: '" + name + "' is not a mode; choose " + kModeChoices};
            }
        } else if (arg == "--map") {
            std::string text;
            int map = 0;
            if (!value(text)) {
                return {std::nullopt, "--map needs a map number, as in --map 0"};
            }
            if (!ParseIndex(text, map)) {
                return {std::nullopt, "--map: '" + text + "' is not a map number (0, 1, ...)"};
            }
            options.map = map;
        } else if (arg == "--level") {
            std::string text;
            int level = 0;
            if (!value(text)) {
                return {std::nullopt, "--level needs a level number, as in --level 0"};
            }
            if (!ParseIndex(text, level)) {
                return {std::nullopt, "--level: '" + text + "' is not a level number (0, 1, ...)"};
            }
            options.level = level;
        } else if (arg == "--difficulty") {
            std::string name;
            // When no value was given, name is still empty and the message leaves out the "not
            // ..." part.
            if (!value(name) || !DifficultyFromName(name)) {
                return {std::nullopt, "--difficulty needs easy, normal or hard" +
                                          (name.empty() ? std::string() : ", not '" + name + "'")};
            }
            options.difficulty = name;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--trace") {
            std::string file;
            if (!value(file) || file.empty()) {
                return {std::nullopt, "--trace needs a file, as in --trace match.jsonl"};
            }
            options.trace = file;
        } else if (arg == "--matches" || arg == "--jobs") {
            // Both counts share one range and one message, which is why the message is built from
            // arg.
            std::string text;
            int count = 0;
            if (!value(text) || !ParseCount(text, count) || count < 1 || count > 100000) {
                return {std::nullopt,
                        arg + " needs a whole number from 1 to 100000, as in " + arg + " 8"};
            }
            if (arg == "--matches") {
                options.matches = count;
            } else {
                options.jobs = count;
            }
        } else if (arg == "--log-ai") {
            options.logAi = true;
        } else if (arg == "--flow") {
            options.flow = true;
        } else if (arg == "--map-view") {
            std::string number;
            int map = 0;
            // Takes two values in a row, the number and then the picture's file. If the number is
            // missing, the second fetch is not tried.
            if (!value(number) || !value(options.mapViewFile) || options.mapViewFile.empty()) {
                return {std::nullopt,
                        "--map-view needs a map and a picture, as in "
                        "--map-view 0 map.png"};
            }
            if (!ParseIndex(number, map)) {
                return {std::nullopt,
                        "--map-view: '" + number + "' is not a map number (0, 1, ...)"};
            }
            options.mapView = map;
        } else if (arg == "--heat") {
            std::string file;
            if (!value(file) || file.empty()) {
                return {std::nullopt,
                        "--heat needs a headless match's JSON, as in --heat "
                        "match.json (written with --headless --json --flow)"};
            }
            // Each --heat adds one more file, in the order given.
            options.heat.push_back(file);
        } else {
            return {std::nullopt, "unknown option '" + arg + "' (see --help)"};
        }
    }
    // Comes before the checks on combinations, so "--headless --help" shows the help instead of
    // asking for a mode. An unknown option or a bad value has already ended the walk by now, even
    // next to --help.
    if (options.help || options.version) {
        return {options, ""};
    }
    if (options.allModes && !options.matches) {
        return {std::nullopt, "--mode all is for --matches: one match has one mode"};
    }
    // This stands before the rule that keeps --trace and --matches apart, so giving both without
    // --headless is answered with the missing --headless first.
    if ((options.matches || options.trace) && !options.headless) {
        return {std::nullopt, "--matches and --trace are for --headless matches"};
    }
    if (options.matches && options.trace) {
        return {std::nullopt, "--trace writes one match's trace; --matches plays many"};
    }
    if (!options.heat.empty() && !options.mapView) {
        return {std::nullopt, "--heat marks kills on a --map-view picture"};
    }
    // All three conditions have to hold: headless, JSON output and no screenshot.
    if (options.flow && !(options.headless && options.json && !options.screenshot)) {
        return {std::nullopt, "--flow adds to a headless match's --json output"};
    }
    if (options.mapView && (options.headless || options.screenshot || options.scene)) {
        return {std::nullopt,
                "--map-view draws a picture of a map on its own; it plays no "
                "match and opens no window"};
    }
    if (options.headless && !options.mode) {
        return {std::nullopt, std::string("--headless needs --mode: ") + kModeChoices};
    }
    // Headless together with --screenshot is let through here and in the next two checks, because
    // a screenshot run has a picture to play into; only a plain headless match is refused.
    if (options.headless && !options.screenshot && (options.input || options.printScreen)) {
        return {std::nullopt,
                "--input and --print-screen are for the window or --screenshot; a "
                "headless match has no window to play into"};
    }
    if (options.headless && !options.screenshot && options.scene) {
        return {std::nullopt, "--scene opens a screen in the window or a --screenshot run"};
    }
    if (options.headless && !options.screenshot && options.adsGiven) {
        return {std::nullopt,
                "--ads is for the window or --screenshot; a headless match "
                "never shows ads"};
    }
    if (options.printScreen && !options.screenshot) {
        return {std::nullopt, "--print-screen lists the last picture of a --screenshot run"};
    }
    // The test for a missing mode comes first and guards the dereference after it. It also means
    // that --level without --mode is refused, even for a run in the window.
    if (options.level && (!options.mode || IsMultiplayerMode(*options.mode))) {
        return {std::nullopt,
                "--level is for --mode levels or --mode zombie; the other modes "
                "have no levels"};
    }
    return {options, ""};
}

}  // namespace skirmish
