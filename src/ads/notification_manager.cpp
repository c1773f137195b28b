/*
 * Replaces the app's set of local reminders each time the component wakes. Awake calls
 * Notifcations, which rebuilds the channel and then passes every list entry to SendNotification,
 * where the delay in hours becomes a fire time on the engine's clock. AddNotificationManager
 * supplies the title and the list.
 */
#include "ads/notification_manager.h"

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/notifications/local_notifications.h"

namespace pf::ads {

namespace {
using notifications::Importance;
using notifications::LocalNotifications;
}  // namespace

void NotificationManager::Awake() {
    Notifcations();
}

void NotificationManager::Notifcations() {
    LocalNotifications& service = gameObject()->engine().GetSystem<LocalNotifications>();
    // Registered afresh, so a changed name or importance reaches a channel made by an older
    // version of the app.
    service.DeleteNotificationChannel(kChannelId);
    // Must precede the loop: current Android does not show a notification whose channel does not
    // exist.
    service.RegisterNotificationChannel(
        {kChannelId, "Default Channel", "Generic notifications", Importance::High});
    for (size_t i = 0; i < _notifications.size(); ++i) {
        SendNotification(kChannelId, static_cast<int>(i) + 1, _gameName, _notifications[i].Message,
                         _notifications[i].Delay);
    }
}

void NotificationManager::SendNotification(const std::string& channel, int notificationID,
                                           const std::string& title, const std::string& text,
                                           int time) {
    Engine& engine = gameObject()->engine();
    // Widened before multiplying, since a 32-bit product would overflow above 596523 hours. A
    // delay of 24 gives 86400 seconds.
    const DateTime fireTime = engine.clock().Now().AddSeconds(std::int64_t{time} * 3600);
    engine.GetSystem<LocalNotifications>().SendNotificationWithExplicitID(
        {channel, notificationID, title, text, fireTime, false});
}

std::vector<Notification> AppReminders() {
    return {
        {"Your puzzles miss you! Come back for a quick game.", 24},
        {"Fresh boards are waiting for you in Pebble Fort.", 72},
    };
}

GameObject* AddNotificationManager(Engine& engine) {
    GameObject* object = engine.CreateObject("NotificationManager");
    // Awake schedules from these fields, so they are filled in through the callback; values
    // assigned after Awake would miss this start's schedule.
    object->AddComponent<NotificationManager>([](NotificationManager& manager) {
        manager._gameName = "Pebble Fort";
        manager._notifications = AppReminders();
    });
    return object;
}

}  // namespace pf::ads
