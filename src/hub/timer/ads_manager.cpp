/*
 * Decides when the hub may show an advertisement and what the player gets for it. Update counts
 * down from the time of the last free video and, once the wait is over, raises m_isWatch and stops
 * emitting. Play maps each request type to a rewarded video or an interstitial, asks AdsUtil for a
 * loaded one, and turns the answer into diamonds, task progress or the caller's callback. The save
 * methods write each time to memory and PlayerPrefs together.
 */
#include "hub/timer/ads_manager.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <utility>

#include "hub/state/constant.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/timer/ads_util.h"
#include "hub/ui/toast_manager.h"
#include "platform/core/engine.h"
#include "platform/core/parse_int.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

constexpr const char* kNoTime = "nil";
constexpr const char* kVideoNotDue = "TXT_NO_50013";
constexpr const char* kNoVideo = "TXT_NO_50014";

// A stored time: absent ("nil") or not a decimal number reads as 0.
long long ReadStoredTime(const char* key) {
    const std::string text = PlayerPrefs::GetString(key, kNoTime);
    return ParseWhole<long long>(text).value_or(0);
}

// Seconds from `from` to `to`. A damaged stored time can be any 64-bit number: a difference
// beyond the range stops at its end.
long long SecondsBetween(long long from, long long to) {
    long long seconds = 0;
    if (!__builtin_sub_overflow(to, from, &seconds)) return seconds;
    // Subtracting a negative from can only overflow upward and a non-negative one only downward,
    // so the sign of from alone picks the end.
    return from < 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

// "mm:ss" of whole seconds, each part with at least two digits.
std::string CountdownText(long long remaining) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", remaining / 60, remaining % 60);
    return buffer;
}

void SetPlayingVideo(bool playing) {
    GM::GetInstance().SetIsPlayVedioAds(playing);
}

void Run(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace

AdsManager::AdsManager() : m_preVedioTime(GetPreVedioTime()) {
    m_preInsertTime = 0;
    // The interval for return interstitials starts afresh when the gate is made, whatever time an
    // earlier run stored.
    SaveInsertTime();
}

void AdsManager::Initialize() {
    GetInstance();
}

AdsManager& AdsManager::GetInstance() {
    return Engine::current().context().GetOrCreate<AdsManager>([] { return new AdsManager(); });
}

void AdsManager::Update() {
    // Once the video is available the count rests, so the event with true goes out a single time
    // until a paid free video or RefreshRewardTime lowers m_isWatch.
    if (m_isWatch) return;
    // If the wait is 600 seconds and 525 have passed, 75 remain and the text is "01:15"; a last
    // video dated in the future makes the elapsed time negative and the wait longer.
    m_stimulateTimer = static_cast<float>(SecondsBetween(m_preVedioTime, GetTimeStamp()));
    // A stored time far in the future leaves the longest wait there is, not an overflow.
    const double left = std::ceil(Constant::CONSATNT_ADS_MAXTIME - m_stimulateTimer);
    // 2^63 is the first double too large for a long long, so anything below it converts and the
    // rest takes the maximum.
    long long remaining =
        left < 0x1p63 ? static_cast<long long>(left) : std::numeric_limits<long long>::max();
    if (remaining <= 0) {
        m_isWatch = true;
        m_stimulateTimer = 0;
        // Long overdue (the first start counts from 1970) still reads as the end of the count.
        remaining = 0;
    }
    lastCountdownText_ = CountdownText(remaining);
    GlobalEventHandle::EmitAdsHandle(lastCountdownText_, m_isWatch);
}

void AdsManager::Play(AdType type, std::function<void()> finishCallback,
                      std::function<void()> cancelCallback, int awardValue,
                      std::function<void()> unLoadCallfunc) {
    // The callbacks reach the gate through GetInstance, never through `this`, so a late answer
    // of an advertisement finds the engine's gate as it is then.
    const auto noVideo = [unLoadCallfunc] {
        ToastManager::ShowToast(kNoVideo, true);
        SetPlayingVideo(false);
        Run(unLoadCallfunc);
    };
    switch (type) {
        case AdType::Stimulate: {
            // Not due means a toast and nothing else: none of the callbacks runs.
            if (!m_isWatch) {
                ToastManager::ShowToast(kVideoNotDue, true);
                return;
            }
            // Raised before the request because the answer can come inside the call, from noVideo
            // or from a cancel given at once; raising it afterwards would leave it up with no
            // video playing.
            SetPlayingVideo(true);
            ShowRewarded(
                [awardValue] {
                    AdsManager& gate = GetInstance();
                    // Lowering m_isWatch and saving the new time together restart the wait; with
                    // the old time kept, the next Update would make the video available again.
                    gate.m_isWatch = false;
                    SetPlayingVideo(false);
                    gate.SaveVedioTime();
                    GM::GetInstance().AddDiamond(awardValue, true);
                    GlobalEventHandle::EmitAddTaskHandle(kVideoTaskId, 1, true);
                },
                [] { SetPlayingVideo(false); }, noVideo);
            return;
        }
        case AdType::GotoMainPage:
        case AdType::GetTask:
        case AdType::GetAchiev:
        case AdType::Refresh:
        case AdType::Continue:
        case AdType::Finish:
        case AdType::ForceGround:
            // Only finishCallback is used here; the award, cancelCallback and unLoadCallfunc are
            // ignored, and the playing mark is not raised.
            ShowInterstitial(finishCallback);
            return;
        case AdType::ResetLife:
        case AdType::UseProp:
        case AdType::ResetLife2:
        case AdType::Skin:
            SetPlayingVideo(true);
            ShowRewarded(
                [finishCallback] {
                    SetPlayingVideo(false);
                    Run(finishCallback);
                },
                [cancelCallback] {
                    SetPlayingVideo(false);
                    Run(cancelCallback);
                },
                noVideo);
            return;
        case AdType::MultiAwards:
            SetPlayingVideo(true);
            ShowRewarded(
                [finishCallback, awardValue] {
                    SetPlayingVideo(false);
                    // Diamonds are added before finishCallback runs; a cancelled video adds none.
                    GM::GetInstance().AddDiamond(awardValue, true);
                    Run(finishCallback);
                },
                [cancelCallback] {
                    SetPlayingVideo(false);
                    Run(cancelCallback);
                },
                [unLoadCallfunc] {
                    ToastManager::ShowToast(kNoVideo, true);
                    Run(unLoadCallfunc);
                    SetPlayingVideo(false);
                });
            return;
    }
}

void AdsManager::ShowRewarded(const std::function<void()>& complete,
                              const std::function<void()>& cancel,
                              const std::function<void()>& unloaded) {
    if (AdsUtil::isRewardAdsLoaded()) {
        AdsUtil::showRewardAds(complete, cancel);
    } else if (AdsUtil::isRewardISAdsLoaded()) {
        AdsUtil::showRewardISAds(complete, cancel);
    } else {
        unloaded();
    }
}

// The second network is asked first here, the reverse of ShowRewarded; with nothing loaded, closed
// runs at once.
void AdsManager::ShowInterstitial(const std::function<void()>& closed) {
    // Closing counts whichever way it closes: the action behind the gate never waits on it.
    if (AdsUtil::isInsertISAdsLoaded()) {
        AdsUtil::showInsertISAds(closed, closed);
    } else if (AdsUtil::isInsertAdsLoaded()) {
        AdsUtil::showInsertAds(closed, closed);
    } else {
        Run(closed);
    }
}

void AdsManager::PlayTransiformGroundAds() {
    GM& gm = GM::GetInstance();
    if (gm.IsFirstFinishGame() || gm.IsPlayVedioAds()) return;
    if (GetTimeStamp() - m_preInsertTime < kReturnInterstitialSeconds) return;
    // Saved before Play and whatever comes of it, so a return with no advertisement loaded uses up
    // the interval too.
    SaveInsertTime();
    Play(AdType::ForceGround, {}, {}, kReturnInterstitialAward, {});
}

void AdsManager::RefreshRewardTime() {
    m_preVedioTime = GetPreVedioTime();
    m_isWatch = false;
    // Run now instead of in the next frame, so an overdue video becomes available within this
    // call.
    Update();
}

long long AdsManager::GetPreVedioTime() const {
    return ReadStoredTime(kPreVedioTimeKey);
}

void AdsManager::SaveVedioTime() {
    m_preVedioTime = GetTimeStamp();
    PlayerPrefs::SetString(kPreVedioTimeKey, std::to_string(m_preVedioTime));
}

long long AdsManager::GetPreInsertTime() const {
    return ReadStoredTime(kPreInsertTimeKey);
}

void AdsManager::SaveInsertTime() {
    m_preInsertTime = GetTimeStamp();
    PlayerPrefs::SetString(kPreInsertTimeKey, std::to_string(m_preInsertTime));
}

long long AdsManager::GetTimeStamp() {
    // The wall clock tells local civil time; the system's time zone turns it into Unix time.
    const DateTime now = Engine::current().clock().Now();
    std::tm local{};
    // tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2; tm_isdst at -1
    // leaves daylight saving to mktime.
    local.tm_year = now.year - 1900;
    local.tm_mon = now.month - 1;
    local.tm_mday = now.day;
    local.tm_hour = now.hour;
    local.tm_min = now.minute;
    local.tm_sec = now.second;
    local.tm_isdst = -1;
    const std::time_t unix = std::mktime(&local);
    // mktime reports failure as -1; the DateTime's own seconds then serve instead.
    return unix == static_cast<std::time_t>(-1) ? now.ToSeconds() : static_cast<long long>(unix);
}

}  // namespace pf::hub
