#pragma once

namespace skirmish {

struct CommandLine;

// The settings panel on a screen of its own, open, with the settings button that closes and
// opens it again in the top-right corner: the named screen "settings".
void OpenSettingsScreen(const CommandLine& options);

}  // namespace skirmish
