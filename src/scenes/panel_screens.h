#pragma once

namespace skirmish {

struct CommandLine;

// The menus' panels on screens of their own, for `--scene` (to be looked at and tested alone):
// each opens on a plain backdrop with the panel up, and comes back to a button that opens it
// again once it is closed.
void OpenProfileScreen(const CommandLine& options);     // the profile card and its editor
void OpenStatisticsScreen(const CommandLine& options);  // the statistics panel
void OpenDeviceScreen(const CommandLine& options);      // the device status strip

}  // namespace skirmish
