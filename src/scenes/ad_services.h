#pragma once

namespace skirmish {

struct CommandLine;

// The window's ad and notification services, on a persistent object made before the first
// scene: the local ad network with the game's house cards (as --ads sets it, or none with --ads
// off), the run's AdsManager, and the NotificationManager over the desktop's notification
// service. A headless match installs none of them.
void InstallAdServices(const CommandLine& options);

// The reminder the game leaves when the player closes the window: due a day later, so it is
// handed to the desktop's timer service (or dropped with a log line where there is none).
void SendClosingReminder();

}  // namespace skirmish
