#pragma once

namespace skirmish {

struct CommandLine;
struct SceneChainOptions;

// The scene chain as the window's game has it, for the run the command line describes: the
// shipped assets, the desktop HUD, the autopilot when asked for.
SceneChainOptions WindowSceneChain(const CommandLine& options);

// Registers the window's scene chain and opens it where the command line asks: at the splash
// (then the main menu) when it names no mode, else straight at that match's loading screen
// (quick play), with the map and level it names. `--autopilot` alone plays a team deathmatch
// on map 0, as the demo always has.
void StartWindowGame(const CommandLine& options);

// Quick play: registers the chain and loads the loading screen of the match the command line
// names (team deathmatch on map 0 when it names none), through the lobby in the
// imitation-multiplayer modes.
void StartQuickMatch(const CommandLine& options);

}  // namespace skirmish
