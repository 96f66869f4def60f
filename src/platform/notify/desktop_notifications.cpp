/*
 * Queues notifications with a wall-clock due time and sends them over the session bus without
 * waiting for the answer. Schedule stores an entry and polls at once; each Poll sends what is due,
 * then lets sd-bus deliver replies to OnReply. The bus is opened by the first RegisterChannel or
 * Send and tried only once. On destruction, what still waits goes to the user timer service before
 * the bus is flushed and closed.
 */
#include "platform/notify/desktop_notifications.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <systemd/sd-bus.h>

#include "platform/core/log.h"
#include "platform/notify/user_timer_handoff.h"

namespace skirmish::engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// The channel's importance as the desktop's urgency: low below the default, critical (which
// stays on screen) only for the service's most urgent level.
std::uint8_t Urgency(const NotificationChannel* channel) {
    // Without a channel the level is 3, the default in NotificationChannel. Levels up to 2 give 0,
    // 3 and 4 give 1, 5 and above give 2. UserTimerHandoff::Command repeats this mapping, so
    // change both together.
    const int importance = channel ? channel->importance : 3;
    return importance <= 2 ? 0 : importance >= 5 ? 2 : 1;
}

int OnReply(sd_bus_message* reply, void* userdata, sd_bus_error* /*error*/) {
    const auto* title = static_cast<const std::string*>(userdata);
    if (const sd_bus_error* failure = sd_bus_message_get_error(reply)) {
        Log::Warning("DesktopNotifications: the notification service refused '" + *title +
                     "': " + (failure->message ? failure->message : failure->name));
    } else {
        Log::Info("DesktopNotifications: '" + *title + "' shown");
    }
    return 0;  // the title goes with the call's slot (ForgetTitle)
}

// Frees a call's title when its slot goes: after its reply, or unanswered when the bus closes.
void ForgetTitle(void* userdata) {
    delete static_cast<std::string*>(userdata);
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string appName, std::filesystem::path iconFolder,
                                           Clock clock)
    : appName_(std::move(appName)),
      iconFolder_(std::move(iconFolder)),
      clock_(clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); }) {}

DesktopNotifications::~DesktopNotifications() {
    HandOffPending();
    if (bus_ != nullptr) {
        // Sends what is queued (a notification due at the last frame) before closing.
        sd_bus_flush_close_unref(bus_);
    }
}

void DesktopNotifications::Connect() {
    if (triedBus_) {
        return;
    }
    // Set before the attempt, so a failed open is not repeated for each notification and is logged
    // once.
    triedBus_ = true;
    const int status = sd_bus_open_user(&bus_);
    if (status < 0) {
        // Null is how connected(), Send and Poll recognise that there is no bus.
        bus_ = nullptr;
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        Log::Info(std::string("DesktopNotifications: no D-Bus session bus (") +
                  (address ? std::string("at ") + address : "DBUS_SESSION_BUS_ADDRESS is unset") +
                  ": " + std::strerror(-status) + "); notifications are not shown on this desktop");
    }
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    channels_[channel.id] = channel;
    Connect();
}

void DesktopNotifications::Schedule(ScheduledNotification notification) {
    if (!channels_.contains(notification.channelId)) {
        Log::Warning("DesktopNotifications: '" + notification.title + "' names the channel '" +
                     notification.channelId + "', which was never registered; sent without it");
    }
    // Read before the notification is moved into the queue on the next line.
    const auto due = clock_() + notification.delay;
    pending_.push_back({std::move(notification), due});
    Poll();  // one due now is shown now
}

void DesktopNotifications::Poll() {
    const auto now = clock_();
    std::vector<ScheduledNotification> due;
    // Takes due entries out before any is sent; an entry due exactly now counts. Polling at 100 s
    // with entries due at 95, 100 and 101 s sends the first two and keeps the third. Sending
    // follows queue order, not due time.
    std::erase_if(pending_, [&](Pending& p) {
        if (p.due > now) {
            return false;
        }
        due.push_back(std::move(p.notification));
        return true;
    });
    for (const ScheduledNotification& n : due) {
        Send(n);
    }
    if (bus_ != nullptr) {
        // A positive result means sd-bus did some work and may have more; zero (nothing left) or
        // an error ends the loop.
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
    }
}

void DesktopNotifications::Send(const ScheduledNotification& n) {
    Connect();
    if (bus_ == nullptr) {
        return;  // said once, when the bus could not be reached
    }
    const auto channel = channels_.find(n.channelId);
    const NotificationChannel* ch = channel == channels_.end() ? nullptr : &channel->second;
    // The reply arrives after this function has returned and the notification is gone, so OnReply
    // needs its own heap copy.
    auto* title = new std::string(n.title);
    const std::string icon = Icon(n.smallIcon);
    sd_bus_slot* slot = nullptr;
    // The values must follow the signature in order and type. The 0u replaces no earlier
    // notification, the 0 after the text is an empty action list, the 2 counts the hints (each a
    // key, a type and a value), and -1 leaves the expiry to the desktop.
    const int status = sd_bus_call_method_async(
        bus_, &slot, kService, kPath, kService, "Notify", OnReply, title, "susssasa{sv}i",
        appName_.c_str(), 0u, icon.c_str(), n.title.c_str(), n.text.c_str(), 0, 2, "urgency", "y",
        Urgency(ch), "x-skirmish-channel", "s", n.channelId.c_str(), -1);
    if (status >= 0) {
        // The bus owns the call from here; whatever becomes of it, its title is freed with it.
        sd_bus_slot_set_destroy_callback(slot, ForgetTitle);
        // Floating ties the slot's life to the bus. It must come before the unref, which would
        // otherwise drop the last reference and cancel the call.
        sd_bus_slot_set_floating(slot, 1);
        sd_bus_slot_unref(slot);
    } else {
        // No slot was made, so ForgetTitle will not run and the title is freed here.
        delete title;
        Log::Warning("DesktopNotifications: '" + n.title +
                     "' could not be sent: " + std::strerror(-status));
    }
}

std::string DesktopNotifications::Icon(const std::string& name) const {
    if (iconFolder_.empty() || name.empty()) {
        return name;
    }
    std::error_code error;
    // The path is made absolute because the desktop that reads it is another process with its own
    // working directory.
    const std::filesystem::path file =
        std::filesystem::absolute(iconFolder_ / (name + ".png"), error);
    return !error && std::filesystem::is_regular_file(file, error) ? "file://" + file.string()
                                                                   : name;
}

void DesktopNotifications::HandOffPending() {
    if (pending_.empty()) {
        return;
    }
    const auto now = clock_();
    std::vector<std::string> dropped;
    std::string why;
    for (const auto& [n, due] : pending_) {
        // Rounded up to whole seconds so that it is not shown early, and at least 1: 2.3 s left
        // becomes 3, an overdue one becomes 1.
        const auto delay = std::max<std::chrono::seconds>(
            std::chrono::seconds(1), std::chrono::ceil<std::chrono::seconds>(due - now));
        const auto channel = channels_.find(n.channelId);
        ScheduledNotification later = n;
        // Resolved here because the handoff passes the icon on unchanged.
        later.smallIcon = Icon(n.smallIcon);
        if (!UserTimerHandoff::Hand(later, channel == channels_.end() ? nullptr : &channel->second,
                                    delay, appName_, why)) {
            dropped.push_back("'" + n.title + "'");
        }
    }
    // Handed over or dropped, each entry is finished with; a second call, such as the
    // destructor's, finds nothing to do.
    pending_.clear();
    if (!dropped.empty()) {
        std::string list;
        for (const std::string& title : dropped) {
            list += (list.empty() ? "" : ", ") + title;
        }
        Log::Info("DesktopNotifications: dropped " + list + ", due after the game closed: " + why);
    }
}

}  // namespace skirmish::engine
