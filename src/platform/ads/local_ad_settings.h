#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skirmish::engine {

// How the desktop's local ad network behaves: what share of loads fill, how long a load takes
// (in the engine's real time, which is the fixed frame time in a screenshot run), and which
// failures it stages. The defaults fill every load after a short wait.
struct LocalAdSettings {
    double fillRate = 1.0;         // 0..1: the share of loads that fill (the rest: "No fill")
    double loadSeconds = 0.5;      // from Load to loaded or failed
    bool failLoads = false;        // every load fails with "Network error" (as offline)
    bool failShows = false;        // a loaded ad fails to show ("Ad expired")
    double rewardedSeconds = 5.0;  // a rewarded video's length, counted down on screen
    double interstitialCloseSeconds = 2.0;  // before an interstitial may be closed
    double videoSeconds = 4.0;              // the second network's video, before it may be closed
};

struct LocalAdSettingsParse {
    std::optional<LocalAdSettings> settings;
    std::string error;  // what was wrong, naming the part at fault
};

// Parses the --ads option: comma-separated settings, each once at most:
//   fill=F (0..1)  load=D  reward=D  fail=load|show|none
// where a duration D is seconds ("2s", "1.5") or milliseconds ("300ms"). "" keeps the defaults.
LocalAdSettingsParse ParseLocalAdSettings(std::string_view text);

}  // namespace skirmish::engine
