#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"

namespace skirmish {

// Plays a series of headless matches, each in a child process of this very program (so that
// one broken match cannot take the rest with it, and matches run side by side), and gathers
// their --json reports. The children get their arguments as a list, never through a shell.
struct MatchSeriesResult {
    std::vector<std::string> reports;   // each match's JSON, in seed order within each mode
    std::vector<std::string> failures;  // "tdm seed 7: exit status 1", one line each
};

// `program` is the path of this executable; the matches are options.matches seeds from
// options.seed, in options.mode (or every mode with options.allModes), options.jobs at once.
MatchSeriesResult PlayMatchSeries(const std::string& program, const CommandLine& options);

}  // namespace skirmish
