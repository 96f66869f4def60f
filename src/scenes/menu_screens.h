#pragma once

namespace skirmish {

struct CommandLine;

// The screens of the scene chain that `--scene NAME` opens, each with the window's whole chain
// registered behind it, so that the screen's buttons lead on as they do in play.
void OpenSplashScreen(const CommandLine& options);
void OpenMainMenuScreen(const CommandLine& options);
// The main menu with its mode panel open, as a player coming back from a match sees it.
void OpenModesScreen(const CommandLine& options);
// The level grid of the campaign on the map --map names (0 without), or of the zombie levels
// with --mode zombie.
void OpenLevelsScreen(const CommandLine& options);
// The loading screen before a match (a campaign level unless --mode names another mode).
void OpenLoadingScreen(const CommandLine& options);

}  // namespace skirmish
