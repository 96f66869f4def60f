#pragma once

namespace skirmish {

struct CommandLine;

// `--scene character` and `--scene loadout`: registers the selection scenes (and the match's,
// so CONTINUE leads on as in the menus) and opens the one asked for.
void OpenCharacterScreen(const CommandLine& options);
void OpenLoadoutScreen(const CommandLine& options);

}  // namespace skirmish
