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
    bool logAi = false;  // explain every bot state switch (the "ai" log category)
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
