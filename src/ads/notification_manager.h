#pragma once

#include "ads/k_game_notification.h"
#include "platform/core/component.h"
#include "platform/core/instance_policy.h"
#include "platform/core/ref.h"
#include "platform/notify/notification_service.h"

namespace skirmish {

// Sends the game's reminders through the platform's notification service on the game's one
// channel, registered before the first frame. Nothing sends one by itself: the scene binds
// SendNotification to an event or a control, with the asset to send. Each call schedules one
// more; nothing is cancelled or replaced.
class NotificationManager : public engine::Component {
public:
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::LastCreatedWins;
    static engine::Ref<NotificationManager>& instance();

    // The channel's values as the service registers them.
    static engine::NotificationChannel GameChannel();
    static constexpr const char* kSmallIcon = "my_custom_icon_id";

    void Awake() override;
    void Start() override;
    // Delivers what has fallen due (the service reads its answers here).
    void Update() override;

    void RegisterChannel();
    void SendNotification(const K_GameNotification& notification);

private:
    engine::NotificationService* Service() const;
};

}  // namespace skirmish
