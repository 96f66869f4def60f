#pragma once

namespace skirmish {

struct CommandLine;

// `--scene lineup`: every character of the catalogue side by side, and every skin of the first
// primary weapon in a rack before them, each with its name: the catalogue's looks at a glance.
void OpenLineupScreen(const CommandLine& options);

}  // namespace skirmish
