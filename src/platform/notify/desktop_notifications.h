#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/notify/notification_service.h"

struct sd_bus;

namespace skirmish::engine {

// The desktop's notification service, over the session D-Bus (the freedesktop notification
// interface): each notification is sent when its time comes while the game runs, with an
// asynchronous call read back once a frame. What is still waiting when the game closes is handed
// to the user timer service, or dropped with one log line. Without a session bus (a machine
// with no desktop) it says so once and the game goes on.
class DesktopNotifications : public NotificationService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `appName` is what the desktop shows as the sender; an icon named by a notification is
    // the picture of that name in `iconFolder` when there is one (else the name goes as it is,
    // for the desktop's icon theme); `clock` is the wall clock (tests set their own).
    explicit DesktopNotifications(std::string appName, std::filesystem::path iconFolder = {},
                                  Clock clock = {});
    ~DesktopNotifications() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(ScheduledNotification notification) override;
    void Poll() override;

    bool connected() const { return bus_ != nullptr; }
    std::size_t pending() const { return pending_.size(); }
    // Hands what is still waiting to the user timer service (the destructor does it too).
    void HandOffPending();

private:
    void Connect();
    void Send(const ScheduledNotification& notification);
    std::string Icon(const std::string& name) const;

    std::string appName_;
    std::filesystem::path iconFolder_;
    Clock clock_;
    sd_bus* bus_ = nullptr;
    bool triedBus_ = false;
    std::map<std::string, NotificationChannel> channels_;
    struct Pending {
        ScheduledNotification notification;
        std::chrono::system_clock::time_point due;
    };
    std::vector<Pending> pending_;  // in the order sent
};

}  // namespace skirmish::engine
