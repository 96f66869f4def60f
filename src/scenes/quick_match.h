#pragma once

namespace skirmish {

struct CommandLine;

// Registers the match scenes with the current engine and goes to the match the command line
// names (team deathmatch on map 0 when it names none): through the lobby in the
// imitation-multiplayer modes, straight to the match in campaign and zombie ones.
void StartQuickMatch(const CommandLine& options);

}  // namespace skirmish
