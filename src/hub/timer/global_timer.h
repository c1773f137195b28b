#pragma once

#include <functional>

#include "platform/core/event.h"
#include "platform/core/wall_clock.h"

namespace pf::hub {

// The hub's clock: counts play time and notices when a new day has begun, and then runs the
// hub's daily resets. One instance per engine, made by Initialize (or on first use) and kept for
// the run; the hub's bootstrap calls Update once per frame.
class GlobalTimer {
public:
    static constexpr const char* kTimerKey = "LocalData_Timer";
    static constexpr const char* kFirstShareKey = "LocalData_FirstShare";

    // Makes the engine's timer when there is none yet; a second call keeps the running one, so
    // entering the hub again neither loses the play time nor the moment of the last reset.
    static void Initialize();
    static GlobalTimer& GetInstance();

    GlobalTimer(const GlobalTimer&) = delete;
    GlobalTimer& operator=(const GlobalTimer&) = delete;

    // Counts the frame, drives the video gate's countdown and runs the daily reset once a whole
    // day has passed since the last one.
    void Update();

    void ResetTotalTime() { m_gameTotalTime = 0; }
    void ResetMiniTime() { m_gameMiniTime = 0; }
    // Log the time counted since the last report ("Total Time:" / "Mini Time:" and the seconds,
    // when there is any) and start counting again.
    void TrackTotalTime();
    void TrackMiniTime();

    // Milliseconds (seconds with `bflag`) since 1970-01-01 08:00 of the local calendar.
    static long long GetTimeStamp(bool bflag);
    // Seconds since 1970-01-01 00:00 of the local calendar, and back.
    static long long ConvertDateTimeToLong(const DateTime& date);
    static DateTime ConvertLongToDateTime(long long seconds);

    // Seconds of play since the last report.
    float m_gameTotalTime = 0;
    // Seconds while a mini-game is in the saved-game slot, since the last report.
    float m_gameMiniTime = 0;
    // The moment of the last daily reset (at start: midnight of the stored day, or now).
    DateTime m_saveTimer;
    // Raised by the daily reset right after the tasks are reset, so the tasks page redraws.
    Event<> RefreshHandle;

    // The daily reset's steps that belong to the progress stores and their pages, run in this
    // order when set. The task store sets resetTasks, the sign-in store runSerialDay, the badge
    // manager checkBadges and the sign-in page showLoginRewards when they are initialised.
    std::function<void()> resetTasks;
    std::function<void()> runSerialDay;
    std::function<void()> checkBadges;
    std::function<void()> showLoginRewards;

private:
    GlobalTimer();
    void RunDailyReset(const DateTime& now);
};

}  // namespace pf::hub
