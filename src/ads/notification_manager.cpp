/*
 * Passes the game's reminders to the platform's notification service, which may be absent. Awake
 * claims the class-wide instance, Start registers the channel, SendNotification schedules a
 * reminder on that channel and Update polls the service. Without a service these calls do nothing
 * beyond one log line at registration.
 */
#include "ads/notification_manager.h"

#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {

namespace {
using Notifications = engine::ClassWide<NotificationManager>;
}  // namespace

engine::Ref<NotificationManager>& NotificationManager::instance() {
    return Notifications::instance();
}

engine::NotificationChannel NotificationManager::GameChannel() {
    engine::NotificationChannel channel;
    channel.id = "game_Channel";
    channel.name = "Game Channel";
    channel.description = "Tamsel Games Studio Notification";
    channel.importance = 4;  // high
    channel.canBypassDnd = false;
    channel.canShowBadge = true;
    channel.enableLights = false;
    channel.enableVibration = true;
    channel.lockScreenVisibility = 0;  // private
    return channel;
}

// Looked up at each use and null on a platform without notifications, so a caller has to check the
// result.
engine::NotificationService* NotificationManager::Service() const {
    return engine().Facility<engine::NotificationPlatform>().service();
}

void NotificationManager::Awake() {
    Notifications::Claim(*this);
}

void NotificationManager::Start() {
    RegisterChannel();
}

void NotificationManager::Update() {
    if (engine::NotificationService* service = Service()) {
        service->Poll();
    }
}

void NotificationManager::RegisterChannel() {
    if (engine::NotificationService* service = Service()) {
        // Needs to happen before a reminder is sent, because a scheduled reminder names its
        // channel by id and carries none of the channel's settings.
        service->RegisterChannel(GameChannel());
    } else {
        engine::Log::Info(
            "NotificationManager: this platform has no notification service; "
            "no reminder is shown");
    }
}

void NotificationManager::SendNotification(const K_GameNotification& notification) {
    engine::NotificationService* service = Service();
    if (service == nullptr) {
        return;  // said once, at the channel's registration
    }
    engine::ScheduledNotification n;
    // Taken from GameChannel and not typed again, so the id matches the one RegisterChannel gave
    // the service.
    n.channelId = GameChannel().id;
    n.title = notification.Title;
    n.text = notification.Content;
    n.smallIcon = kSmallIcon;
    // The asset counts in minutes: a value of 90 becomes a delay of an hour and a half.
    n.delay = std::chrono::minutes(notification.TimeDelayInMinutes);
    service->Schedule(std::move(n));
}

}  // namespace skirmish
