/*
 * Turns one notification into a systemd-run command that makes busctl send it later, and runs that
 * command. Hand gets the argument list from Command, which finds both programs through FindOnPath,
 * then spawns systemd-run and waits for its exit status. Each failure returns false with the
 * reason in `why`.
 */
#include "platform/notify/user_timer_handoff.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace skirmish::engine {

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return {};
    }
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // Without a colon this was the last entry, so the rest becomes empty and the loop ends.
        // Empty entries are skipped: "/a::/b" searches /a and /b, not the current directory.
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty()) {
            continue;
        }
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

std::vector<std::string> UserTimerHandoff::Command(const ScheduledNotification& n,
                                                   const NotificationChannel* channel,
                                                   std::chrono::seconds delay,
                                                   const std::string& appName, std::string& why) {
    const std::string run = FindOnPath("systemd-run");
    const std::string busctl = FindOnPath("busctl");
    if (run.empty() || busctl.empty()) {
        why = std::string("no user timer service (") + (run.empty() ? "systemd-run" : "busctl") +
              " is not on PATH)";
        return {};
    }
    const int importance = channel ? channel->importance : 3;
    // The same mapping as Urgency in desktop_notifications.cpp, so a notification looks alike
    // whichever way it is sent.
    const int urgency = importance <= 2 ? 0 : importance >= 5 ? 2 : 1;
    // What precedes "--" is for systemd-run; the rest is the command the timer starts. The values
    // from the signature on must match the Notify call in DesktopNotifications::Send. AccuracySec
    // is set because systemd's default lets a timer fire up to a minute late.
    return {run,
            "--user",
            "--quiet",
            "--collect",
            "--on-active=" + std::to_string(delay.count()) + "s",
            "--timer-property=AccuracySec=1s",
            "--",
            busctl,
            "--user",
            "call",
            "org.freedesktop.Notifications",
            "/org/freedesktop/Notifications",
            "org.freedesktop.Notifications",
            "Notify",
            "susssasa{sv}i",
            appName,
            "0",
            n.smallIcon,
            n.title,
            n.text,
            "0",
            "2",
            "urgency",
            "y",
            std::to_string(urgency),
            "x-skirmish-channel",
            "s",
            n.channelId,
            "-1"};
}

bool UserTimerHandoff::Hand(const ScheduledNotification& n, const NotificationChannel* channel,
                            std::chrono::seconds delay, const std::string& appName,
                            std::string& why) {
    const std::vector<std::string> command = Command(n, channel, delay, appName, why);
    if (command.empty()) {
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        // These pointers reach into the strings of `command`, which must stay alive and unchanged
        // until the spawn. The cast only satisfies the signature of posix_spawn, which does not
        // write to them.
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        why = "the user timer service could not be started: " + std::string(std::strerror(spawned));
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait; it is then repeated, so the child is still reaped and its
    // status read.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // A child ended by a signal has no exit code and is reported as -1.
        why = "the user timer service refused it (systemd-run exited with " +
              std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
        return false;
    }
    return true;
}

}  // namespace skirmish::engine
