#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine_system.h"
#include "platform/core/wall_clock.h"
#include "platform/javabridge/java_bridge_system.h"
#include "platform/notifications/notification_banner.h"

namespace pf {
class Engine;
class PrefsStore;
}  // namespace pf

namespace pf::notifications {

// The phone's importance scale of a channel.
enum class Importance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
};

struct ScheduledNotification {
    std::string channel;
    int id = 0;
    std::string title;
    std::string text;
    // Local wall-clock time of the engine's clock.
    DateTime fireTime;
    bool delivered = false;
};

// The desktop's stand-in for the phone's local-notification service: channels, and
// notifications scheduled under an explicit id on a channel, one per id. Channels and schedule
// are kept in the stored settings under reserved keys, so they outlive the run as the phone's
// do. A notification falls due when the engine's wall clock reaches its fire time; while the app
// runs it then shows as a banner at the top of the screen and is marked delivered. A due
// notification whose channel is gone is dropped, as the phone drops it. The schedule is the field
// "notifications" of the "device" dump section.
class LocalNotifications : public EngineSystem {
public:
    static constexpr const char* kChannelsKey = "platform.notifications.channels";
    static constexpr const char* kScheduleKey = "platform.notifications.schedule";

    explicit LocalNotifications(Engine& engine);

    // Registers a channel, or replaces the one with its id.
    void RegisterNotificationChannel(NotificationChannel channel);
    // False when there was no such channel. Its scheduled notifications stay in the schedule.
    bool DeleteNotificationChannel(const std::string& id);
    std::vector<NotificationChannel> channels();

    // Schedules `notification` under its id, replacing any earlier one with that id (delivered
    // or not). Refused, with a warning, on a channel that does not exist.
    bool SendNotificationWithExplicitID(ScheduledNotification notification);
    // False when nothing was scheduled under the id.
    bool CancelNotification(int id);
    // By id.
    std::vector<ScheduledNotification> schedule();
    // The schedule as the dump shows it: channel, id, title, text, fireTime, delivered.
    nlohmann::json Describe();

    NotificationBanner& banner() { return banner_; }

    // Delivers what fell due.
    void Update() override;

    static nlohmann::json ToJson(const ScheduledNotification& notification);

private:
    // The stored values are read again whenever the engine's stored settings were replaced.
    void EnsureLoaded();
    void Load();
    void SaveChannels();
    void SaveSchedule();
    const NotificationChannel* FindChannel(const std::string& id) const;

    Engine& engine_;
    NotificationBanner banner_;
    const PrefsStore* loadedFrom_ = nullptr;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> schedule_;
    // "notifications" of the "device" dump section.
    java::JavaBridgeSystem::DumpField dumpField_;
};

}  // namespace pf::notifications
