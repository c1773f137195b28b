#pragma once

#include <string>
#include <vector>

#include "ads/notification.h"
#include "platform/core/component.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::ads {

// Schedules the app's local reminders when its scene starts: each start moves the whole set to
// hours from now, so a player who keeps coming back is not reminded.
class NotificationManager : public Component {
public:
    static constexpr const char* kChannelId = "channel_id";

    // The notifications' title.
    std::string _gameName = "Test";
    std::vector<Notification> _notifications;

    void Awake() override;

    // (Re)creates the channel and schedules every notification, entry i under id i + 1.
    void Notifcations();
    // Schedules one notification `time` hours from now under `notificationID`, replacing an
    // earlier one with that id.
    void SendNotification(const std::string& channel, int notificationID, const std::string& title,
                          const std::string& text, int time);
};

// The app's reminders, a day and three days after the last start.
std::vector<Notification> AppReminders();

// Adds the app's reminders to a scene (the start scene's builder calls it).
GameObject* AddNotificationManager(Engine& engine);

}  // namespace pf::ads
