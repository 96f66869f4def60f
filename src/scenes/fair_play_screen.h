#pragma once

namespace skirmish {

struct CommandLine;

// The difficulty and colour-blind settings rows on a screen of their own, as the settings panel
// will hold them: for looking at them and trying them before the panel takes them in.
void OpenFairPlayScreen(const CommandLine& options);

}  // namespace skirmish
