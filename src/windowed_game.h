#pragma once

namespace skirmish {

struct CommandLine;

// The game in a window, or, with --screenshot, a picture of it with no window on screen. Only
// the executable links this (and with it GL); the game's libraries and tests stay GL-free.
// Returns the process's exit status.
int RunWindowedGame(const CommandLine& options);

}  // namespace skirmish
