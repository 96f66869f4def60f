#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/notify/notification_service.h"

namespace skirmish::engine {

// Hands notifications that fall due after the game has closed to the desktop's user timer
// service: `systemd-run --user --on-active=...` runs the session bus's own client (`busctl`)
// at the time, which sends the notification as the game would have. Both are run from an
// argument list, never through a shell, so no text of a notification is ever read as a command.
class UserTimerHandoff {
public:
    // The command lines for one notification `delay` from now, or empty when the programs are not
    // on PATH (then `why` says which is missing).
    static std::vector<std::string> Command(const ScheduledNotification& notification,
                                            const NotificationChannel* channel,
                                            std::chrono::seconds delay, const std::string& appName,
                                            std::string& why);
    // Runs it and waits for systemd-run to answer (it only sets up the timer). False, with `why`,
    // when there is no timer service or it refused.
    static bool Hand(const ScheduledNotification& notification, const NotificationChannel* channel,
                     std::chrono::seconds delay, const std::string& appName, std::string& why);
};

// The full path of `program` on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace skirmish::engine
