#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace skirmish::engine {

class Engine;

// The local-notification facility a port fills in: channels registered once, notifications
// handed over with how long after now they are due (the service keeps the wall clock).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the service's levels: 4 is high
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    int lockScreenVisibility = 0;  // 0 private
};

struct ScheduledNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;  // an icon of the app's own
    std::chrono::seconds delay{0};
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Shows it `delay` from now; no delay shows it at once. Never blocks.
    virtual void Schedule(ScheduledNotification notification) = 0;
    // Delivers what is due and reads the service's answers; once a frame.
    virtual void Poll() = 0;
};

// The notification service of one engine (a facility): none until the app installs one.
class NotificationPlatform {
public:
    explicit NotificationPlatform(Engine& /*owner*/) {}
    void Install(std::shared_ptr<NotificationService> service) { service_ = std::move(service); }
    NotificationService* service() const { return service_.get(); }

private:
    std::shared_ptr<NotificationService> service_;
};

}  // namespace skirmish::engine
