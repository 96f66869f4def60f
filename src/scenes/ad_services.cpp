/*
 * Sets up the services behind ads and notifications at startup and sends the reminder at closing
 * time. Installation puts the desktop notification platform in place, then makes one object that
 * carries the NotificationManager and, unless ads are off, the AdsManager. The closing reminder
 * goes through that NotificationManager, so it depends on the installation having run. Unreadable
 * data files cost a log line, not the run.
 */
#include "scenes/ad_services.h"

#include <memory>

#include "ads/ads_manager.h"
#include "ads/k_game_notification.h"
#include "ads/local_ad_creatives.h"
#include "ads/notification_manager.h"
#include "app/command_line.h"
#include "data/asset_registry.h"
#include "data/data_error.h"
#include "platform/ads/local_ad_network.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/notify/desktop_notifications.h"

namespace skirmish {

namespace {
constexpr int kClosingReminderId = 1;  // in notifications.json
}  // namespace

void InstallAdServices(const CommandLine& options) {
    engine::Engine& engine = engine::Engine::Current();
    const auto folder = data::AssetRegistry::Current().folder();
    engine.Facility<engine::NotificationPlatform>().Install(
        std::make_shared<engine::DesktopNotifications>("Skirmish", folder / "sprites"));
    engine::GameObject* services = engine.CreateObject("AdServices");
    // Added before the --ads off return, so notifications work without ads too.
    services->AddComponent<NotificationManager>();
    if (options.adsOff) {
        engine::Log::Info("ads: off (--ads off); no ad is shown");
        engine::DontDestroyOnLoad(services);
        return;
    }
    try {
        // The creatives are read while the arguments are evaluated, so a failed read means Install
        // is not entered. The AdsManager below is added all the same.
        engine::LocalAdNetwork::Install(engine, options.ads,
                                        LoadLocalAdCreatives(folder / "ad_creatives.json"));
    } catch (const data::DataError& e) {
        engine::Log::Warning(std::string("ads: the house cards cannot be read, so the window "
                                         "shows no ads: ") +
                             e.what());
    }
    auto* ads = services->AddComponent<AdsManager>();
    ads->OrbisAdId = "local/video";
    ads->bHasBanner = true;
    ads->BannerAdPosition = 1;  // the bottom edge, clear of the menus' buttons
}

void SendClosingReminder() {
    NotificationManager* manager = NotificationManager::instance().get();
    // With no manager, as in a run that skipped InstallAdServices, there is nothing to send
    // through and the call ends quietly.
    if (manager == nullptr) {
        return;
    }
    const auto file = data::AssetRegistry::Current().folder() / "notifications.json";
    try {
        // The first entry with the id is sent and the function returns, so a duplicate further
        // down is ignored and the warning below means that none matched.
        for (const K_GameNotification& n : LoadGameNotifications(file)) {
            if (n.UniqueID == kClosingReminderId) {
                manager->SendNotification(n);
                return;
            }
        }
        engine::Log::Warning("ads: " + file.string() + " has no notification " +
                             std::to_string(kClosingReminderId) + "; no reminder is left");
    } catch (const data::DataError& e) {
        engine::Log::Warning(std::string("ads: no reminder is left: ") + e.what());
    }
}

}  // namespace skirmish
