/*
 * Checks which local reminders a scene start leaves in the notification system, with the clock
 * under the test's control. EngineOn only registers the scene, so a test decides when the manager
 * starts by loading it, and can look at the stored schedule first. Time moves through the engine's
 * clock, and ExpectScheduledFrom compares the whole schedule with the moment it should count from.
 * The settings path decides whether a schedule outlives its engine: a file carries it to the next
 * one, ":memory:" does not.
 */
#include "ads/notification_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/notifications/local_notifications.h"
#include "tools/settings-server/temp_folder.h"

namespace pf::ads {
namespace {

using notifications::Importance;
using notifications::LocalNotifications;
using notifications::ScheduledNotification;

const DateTime kStart{2026, 12, 22, 10, 0, 0};

// An engine whose scene "Start" holds a manager with two reminders, a day and three days out.
std::unique_ptr<Engine> EngineOn(const std::string& prefsPath, DateTime now) {
    EngineConfig config;
    config.now = now;
    config.prefsPath = prefsPath;
    auto engine = std::make_unique<Engine>(config);
    engine->RegisterScene("Start", 0, [](Engine& e) {
        e.CreateObject("NotificationManager")
            ->AddComponent<NotificationManager>([](NotificationManager& manager) {
                manager._notifications = {{"A day later", 24}, {"Three days later", 72}};
            });
    });
    return engine;
}

// Returns a snapshot, so it has to be fetched again after a scene load or a clock change.
std::vector<ScheduledNotification> Schedule(Engine& engine) {
    return engine.GetSystem<LocalNotifications>().schedule();
}

// Expects exactly two entries, which also catches a restart that adds reminders without replacing
// the old ones. Ids are the index plus one, and fire times are whole hours turned into seconds: 72
// hours is 259200 seconds after the given moment.
void ExpectScheduledFrom(Engine& engine, DateTime from) {
    const std::vector<ScheduledNotification> schedule = Schedule(engine);
    ASSERT_EQ(schedule.size(), 2u);
    const int hours[] = {24, 72};
    const char* texts[] = {"A day later", "Three days later"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(schedule[i].id, i + 1);
        EXPECT_EQ(schedule[i].channel, "channel_id");
        EXPECT_EQ(schedule[i].title, "Test");
        EXPECT_EQ(schedule[i].text, texts[i]);
        EXPECT_EQ(schedule[i].fireTime, from.AddSeconds(hours[i] * 3600));
        EXPECT_FALSE(schedule[i].delivered);
    }
}

TEST(NotificationManager, EachStartSchedulesTheRemindersFromNowUnderIdsOneAndTwo) {
    pf::testing::TempFolder folder;
    const std::string prefs = folder.PathOf("prefs.db");
    {
        // The inner block destroys this engine before another one opens the same settings file.
        auto engine = EngineOn(prefs, kStart);
        ASSERT_TRUE(engine->LoadSceneNow("Start"));
        ExpectScheduledFrom(*engine, kStart);
        const auto channels = engine->GetSystem<LocalNotifications>().channels();
        ASSERT_EQ(channels.size(), 1u);
        EXPECT_EQ(channels[0].id, "channel_id");
        EXPECT_EQ(channels[0].name, "Default Channel");
        EXPECT_EQ(channels[0].description, "Generic notifications");
        EXPECT_EQ(channels[0].importance, Importance::High);

        // The scene again, ten hours on: both move.
        engine->clock().Advance(10 * 3600);
        const DateTime later = engine->clock().Now();
        ASSERT_TRUE(engine->LoadSceneNow("Start"));
        ExpectScheduledFrom(*engine, later);
        EXPECT_EQ(engine->GetSystem<LocalNotifications>().channels().size(), 1u);
    }
    // A new run on the same stored settings finds the schedule, and its start moves it.
    const DateTime nextDay = kStart.AddSeconds(30 * 3600);
    // It is now 16:00 on 23 December, four hours before the first stored reminder is due. The
    // schedule can therefore be read back with nothing delivered, before loading the scene moves
    // it.
    auto engine = EngineOn(prefs, nextDay);
    ExpectScheduledFrom(*engine, kStart.AddSeconds(10 * 3600));
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    ExpectScheduledFrom(*engine, nextDay);
}

TEST(NotificationManager, AReminderThatFallsDueWhileTheAppRunsShowsItsBanner) {
    auto engine = EngineOn(":memory:", kStart);
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    // Advancing the clock makes the first reminder due, and the frame after it lets the system
    // deliver and show the banner. The second still has 48 hours to go.
    engine->clock().Advance(24 * 3600);
    engine->StepFrames(1);
    GameObject* banner = engine->FindActive("NotificationBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(engine->GetSystem<LocalNotifications>().banner().shownTitle(), "Test");
    EXPECT_EQ(engine->GetSystem<LocalNotifications>().banner().shownText(), "A day later");
    const std::vector<ScheduledNotification> schedule = Schedule(*engine);
    EXPECT_TRUE(schedule[0].delivered);
    EXPECT_FALSE(schedule[1].delivered);
}

// Uses the app's own set-up function in place of the test scene, and the schedule is there without
// a frame being stepped. The text is only required not to be empty, so its wording can change
// freely.
TEST(NotificationManager, TheAppsRemindersCarryItsNameADayAndThreeDaysOut) {
    auto engine = EngineOn(":memory:", kStart);
    AddNotificationManager(*engine);
    const std::vector<ScheduledNotification> schedule = Schedule(*engine);
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_EQ(schedule[0].title, "Pebble Fort");
    EXPECT_EQ(schedule[0].fireTime, kStart.AddSeconds(24 * 3600));
    EXPECT_EQ(schedule[1].fireTime, kStart.AddSeconds(72 * 3600));
    EXPECT_FALSE(schedule[0].text.empty());
}

}  // namespace
}  // namespace pf::ads
