/*
 * Runs LocalNotifications inside a real Engine and checks what it schedules, shows, stores and
 * logs. Notifications are built as offsets from one fixed start time, so moving the engine's clock
 * and stepping a frame is what makes one due. The service keeps its channels and schedule in the
 * engine's prefs, and a restart is played by destroying one engine and building another on the
 * same prefs file. The first engine has to be gone before the second opens that file, which is why
 * the restart tests put it in an inner scope.
 */
#include "platform/notifications/local_notifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/text.h"
#include "tools/settings-server/temp_folder.h"

namespace pf::notifications {
namespace {

// Each engine starts its clock here, so a restarted one is back at 10:00 and not where the last
// one stopped.
const DateTime kStart{2026, 12, 22, 10, 0, 0};

// With ":memory:" as the path nothing outlives the engine; a file path lets a second engine find
// what the first one stored.
std::unique_ptr<Engine> EngineOn(const std::string& prefsPath) {
    EngineConfig config;
    config.now = kStart;
    config.prefsPath = prefsPath;
    return std::make_unique<Engine>(config);
}

NotificationChannel Channel(const std::string& id = "reminders") {
    return {id, "Reminders", "Come back soon", Importance::High};
}

// The fire time is kStart plus whole hours: At(2, 72) falls on 2026-12-25 at 10:00 with the text
// "text 2".
ScheduledNotification At(int id, int hours, const std::string& title = "Pebble Fort",
                         const std::string& channel = "reminders") {
    return {channel, id, title, "text " + std::to_string(id), kStart.AddSeconds(hours * 3600),
            false};
}

// Keeps the order of schedule(), so comparing the result checks the order as well as the ids.
std::vector<int> Ids(LocalNotifications& service) {
    std::vector<int> ids;
    for (const ScheduledNotification& n : service.schedule()) ids.push_back(n.id);
    return ids;
}

// Answers an empty string when no banner is up or it has no such child, so a missing banner shows
// as a text mismatch. A child that is found must carry a ui::Text.
std::string BannerText(Engine& engine, const std::string& child) {
    GameObject* root = engine.FindActive("NotificationBanner");
    if (root == nullptr) return {};
    Transform* label = root->transform()->Find("Band/" + child);
    return label != nullptr ? label->gameObject()->GetComponent<ui::Text>()->text() : "";
}

TEST(LocalNotifications, OneNotificationPerIdOnAnExistingChannelKeptAcrossARestart) {
    pf::testing::TempFolder folder;
    const std::string prefs = folder.PathOf("prefs.db");
    {
        auto engine = EngineOn(prefs);
        auto& service = engine->GetSystem<LocalNotifications>();
        LogCapture log;
        // No channel is registered yet, so the call is refused and id 1 must not appear in the
        // schedule.
        EXPECT_FALSE(service.SendNotificationWithExplicitID(At(1, 24)));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Notification 1 not scheduled: no channel"));

        service.RegisterNotificationChannel(Channel());
        service.RegisterNotificationChannel(Channel("other"));
        EXPECT_TRUE(service.SendNotificationWithExplicitID(At(2, 72)));
        EXPECT_TRUE(service.SendNotificationWithExplicitID(At(1, 24)));
        EXPECT_TRUE(service.SendNotificationWithExplicitID(At(3, 5)));
        // Id 1 is already set for 24 hours; sending it again replaces that entry, title and time
        // both, and adds no second one.
        EXPECT_TRUE(service.SendNotificationWithExplicitID(At(1, 48, "again")));
        EXPECT_TRUE(service.CancelNotification(3));
        EXPECT_FALSE(service.CancelNotification(3));
        EXPECT_TRUE(service.DeleteNotificationChannel("other"));
        EXPECT_FALSE(service.DeleteNotificationChannel("other"));
        // The ids were sent as 2, 1, 3, 1, so the list is not in sending order. 3 was cancelled,
        // and 1 (48 hours) comes before 2 (72 hours).
        ASSERT_EQ(Ids(service), (std::vector<int>{1, 2}));
        EXPECT_EQ(service.schedule()[0].title, "again");
        EXPECT_EQ(service.schedule()[0].fireTime, kStart.AddSeconds(48 * 3600));
    }
    auto engine = EngineOn(prefs);
    auto& service = engine->GetSystem<LocalNotifications>();
    ASSERT_EQ(service.channels().size(), 1u);
    EXPECT_EQ(service.channels()[0].name, "Reminders");
    EXPECT_EQ(service.channels()[0].description, "Come back soon");
    EXPECT_EQ(service.channels()[0].importance, Importance::High);
    // Compares the whole dump, so a field added to or renamed in a stored notification fails here.
    // 48 and 72 hours after the start give the 24th and the 25th.
    EXPECT_EQ(engine->GetSystem<Inspector>().Dump()["device"]["notifications"],
              nlohmann::json::parse(R"([
        {"channel":"reminders","id":1,"title":"again","text":"text 1",
         "fireTime":"2026-12-24T10:00:00","delivered":false},
        {"channel":"reminders","id":2,"title":"Pebble Fort","text":"text 2",
         "fireTime":"2026-12-25T10:00:00","delivered":false}])"));
}

TEST(LocalNotifications, ADueNotificationShowsItsBannerForAFewRealSecondsAndIsDelivered) {
    pf::testing::TempFolder folder;
    const std::string prefs = folder.PathOf("prefs.db");
    {
        auto engine = EngineOn(prefs);
        auto& service = engine->GetSystem<LocalNotifications>();
        service.RegisterNotificationChannel(Channel());
        service.SendNotificationWithExplicitID(At(1, 1, "first"));
        service.SendNotificationWithExplicitID(At(2, 1, "second"));
        service.SendNotificationWithExplicitID(At(3, 2, "later"));

        // One second short of the hour that ids 1 and 2 wait for.
        engine->clock().Advance(3600 - 1);
        engine->StepFrames(1);
        EXPECT_EQ(engine->FindActive("NotificationBanner"), nullptr) << "not due yet";

        engine->clock().Advance(1);
        engine->SetTimeScale(0);  // a paused game does not hold the banner up
        engine->StepFrames(1);
        EXPECT_EQ(BannerText(*engine, "Title"), "first");
        EXPECT_EQ(BannerText(*engine, "Text"), "text 1");
        // Both due entries are marked in the same frame, although only the first is on screen; the
        // second waits for its turn.
        EXPECT_TRUE(service.schedule()[0].delivered);
        EXPECT_TRUE(service.schedule()[1].delivered);
        EXPECT_FALSE(service.schedule()[2].delivered);

        // The one due with it follows once the first has had its time.
        engine->StepFrames(static_cast<int>(NotificationBanner::kShowSeconds * 60) + 1);
        // Steps are counted as sixtieths of a second, with one extra frame to get past the end of
        // the first banner's time.
        EXPECT_EQ(BannerText(*engine, "Title"), "second");
        engine->StepFrames(static_cast<int>(NotificationBanner::kShowSeconds * 60) + 1);
        EXPECT_EQ(engine->FindActive("NotificationBanner"), nullptr);
    }
    // Delivered is kept: a restart does not show them again.
    auto engine = EngineOn(prefs);
    auto& service = engine->GetSystem<LocalNotifications>();
    // The new clock started at 10:00 again, so this brings it to 11:00, when ids 1 and 2 would be
    // due a second time. Id 3 waits for 12:00.
    engine->clock().Advance(3600);
    engine->StepFrames(1);
    EXPECT_EQ(engine->FindActive("NotificationBanner"), nullptr);
    EXPECT_EQ(service.schedule()[0].delivered, true);
    EXPECT_EQ(service.schedule()[2].delivered, false);
}

TEST(LocalNotifications, ADueNotificationWhoseChannelIsGoneIsDropped) {
    auto engine = EngineOn(":memory:");
    auto& service = engine->GetSystem<LocalNotifications>();
    service.RegisterNotificationChannel(Channel());
    service.SendNotificationWithExplicitID(At(1, 1));
    service.DeleteNotificationChannel("reminders");
    // Captured from here on, after the channel was deleted, so the warning has to come from the
    // frame that finds the notification due.
    LogCapture log;
    engine->clock().Advance(7200);
    engine->StepFrames(1);
    EXPECT_EQ(engine->FindActive("NotificationBanner"), nullptr);
    EXPECT_TRUE(service.schedule().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Notification 1 dropped: no channel reminders"));
}

TEST(LocalNotifications, UnreadableStoredValuesLeaveAnEmptyServiceAndKeepTheGoodEntries) {
    auto engine = EngineOn(":memory:");
    // Both values are stored before the service is first asked for, so that it meets them when it
    // loads.
    engine->prefs().SetString(LocalNotifications::kChannelsKey, "{not json");
    engine->prefs().SetString(LocalNotifications::kScheduleKey, R"([
        {"channel":"c","id":4,"title":"t","text":"x","fireTime":"2026-12-22T11:00:00",
         "delivered":false},
        {"channel":"c","id":"5","title":"t","text":"x","fireTime":"2026-12-22T11:00:00",
         "delivered":false},
        {"channel":"c","id":6,"title":"t","text":"x","fireTime":"2026-13-40T11:00:00",
         "delivered":false},
        7])");
    LogCapture log;
    auto& service = engine->GetSystem<LocalNotifications>();
    EXPECT_TRUE(service.channels().empty());
    // Only id 4 is well formed. The others have an id that is a string, a date with month 13 and
    // day 40, and a bare number in place of an object. Id 4 stays although its channel "c" is not
    // registered.
    EXPECT_EQ(Ids(service), std::vector<int>{4});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored notifications unreadable"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unreadable entries were dropped"));
}

}  // namespace
}  // namespace pf::notifications
