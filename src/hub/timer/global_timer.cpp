/*
 * Adds up play time each frame, drives AdsManager and runs the daily reset when a day change since
 * the saved date is found. That date lives in m_saveTimer and in PlayerPrefs; Update compares it
 * with now, and RunDailyReset renews both copies before it runs the optional hooks in a fixed
 * order. The Track methods log a sum and start it again from zero.
 */
#include "hub/timer/global_timer.h"

#include <charconv>
#include <string>

#include "hub/state/gm.h"
#include "hub/timer/ads_manager.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

constexpr long long kSecondsToEightOClock = 8 * 3600;

DateTime Now() {
    return Engine::current().clock().Now();
}

// The shortest text that reads back as the same float ("12.5", "0.016666668").
std::string SecondsText(float seconds) {
    char buffer[32];
    // to_chars writes no terminating zero, so the end of the text is taken from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return {buffer, result.ptr};
}

void RunIfSet(const std::function<void()>& step) {
    if (step) step();
}

}  // namespace

GlobalTimer::GlobalTimer() {
    // Read before the next line overwrites it: the first Update compares this older date with now
    // and so notices a day change between two runs.
    m_saveTimer = GM::ParseStoredDate(PlayerPrefs::GetString(kTimerKey, "-1"));
    PlayerPrefs::SetString(kTimerKey, GM::FormatStoredDate(Now()));
}

void GlobalTimer::Initialize() {
    GetInstance();
}

GlobalTimer& GlobalTimer::GetInstance() {
    return Engine::current().context().GetOrCreate<GlobalTimer>([] { return new GlobalTimer(); });
}

void GlobalTimer::Update() {
    // Game time: while the game is paused with the time scale at 0 nothing is being played.
    const float frame = Time::deltaTime();
    if (GM::GetInstance().GameId() != 0) m_gameMiniTime += frame;
    m_gameTotalTime += frame;

    AdsManager::GetInstance().Update();

    const DateTime now = Now();
    if (GM::WholeDaysBetween(m_saveTimer, now) != 0) RunDailyReset(now);
}

void GlobalTimer::RunDailyReset(const DateTime& now) {
    // Renewed before the hooks run, so the next frame does not find the same day change again.
    m_saveTimer = now;
    PlayerPrefs::SetString(kTimerKey, GM::FormatStoredDate(now));
    RunIfSet(resetTasks);
    RefreshHandle.Emit();
    RunIfSet(runSerialDay);
    RunIfSet(checkBadges);
    RunIfSet(showLoginRewards);
    GM::GetInstance().ResetSkinFreeTime();
    PlayerPrefs::SetInt(kFirstShareKey, 0);
}

void GlobalTimer::TrackTotalTime() {
    if (m_gameTotalTime > 0) Log::Info("Total Time:" + SecondsText(m_gameTotalTime));
    m_gameTotalTime = 0;
}

void GlobalTimer::TrackMiniTime() {
    if (m_gameMiniTime > 0) Log::Info("Mini Time:" + SecondsText(m_gameMiniTime));
    m_gameMiniTime = 0;
}

long long GlobalTimer::GetTimeStamp(bool bflag) {
    // A fixed 28800 seconds come off, whatever the system's time zone: 100000 gives 71200, or
    // 71200000 when bflag is false.
    const long long seconds = ConvertDateTimeToLong(Now()) - kSecondsToEightOClock;
    return bflag ? seconds : seconds * 1000;
}

long long GlobalTimer::ConvertDateTimeToLong(const DateTime& date) {
    return date.ToSeconds();
}

DateTime GlobalTimer::ConvertLongToDateTime(long long seconds) {
    return DateTime::FromSeconds(seconds);
}

}  // namespace pf::hub
