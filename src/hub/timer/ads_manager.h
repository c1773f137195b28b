#pragma once

#include <functional>
#include <string>

namespace pf::hub {

// The hub's own gate to video and interstitial advertisements: paces the free video that pays
// diamonds every ten minutes, shows a full-screen advertisement before some hub actions and an
// interstitial when the app comes back from the background. One instance per engine, made by
// Initialize (or on first use) and kept for the run; GlobalTimer::Update drives it every frame.
class AdsManager {
public:
    enum class AdType {
        Stimulate = 0,
        GotoMainPage = 1,
        GetTask = 2,
        GetAchiev = 3,
        ResetLife = 4,
        MultiAwards = 5,
        UseProp = 6,
        Refresh = 7,
        Continue = 8,
        Finish = 9,
        ForceGround = 10,
        Skin = 11,
        ResetLife2 = 12,
    };

    static constexpr const char* kPreVedioTimeKey = "LocalData_PreVedioTime";
    static constexpr const char* kPreInsertTimeKey = "LocalData_PreInsertTime";
    // Seconds between two interstitials shown on return from the background.
    static constexpr long long kReturnInterstitialSeconds = 300;
    // The diamonds the return interstitial's gate carries (it pays nothing).
    static constexpr int kReturnInterstitialAward = 5;
    // Daily task counted by every rewarded video that pays.
    static constexpr int kVideoTaskId = 100105;

    // Makes the engine's gate when there is none yet; a second call keeps the running one.
    static void Initialize();
    static AdsManager& GetInstance();

    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // The free video's countdown; raises GlobalEventHandle's AdsHandle while it counts.
    void Update();
    // The free video is available.
    bool IsWatch() const { return m_isWatch; }

    void Play(AdType type, std::function<void()> finishCallback,
              std::function<void()> cancelCallback, int awardValue,
              std::function<void()> unLoadCallfunc);
    // When the app comes back from the background.
    void PlayTransiformGroundAds();
    // Reads the time of the last free video from storage again and counts down from it.
    void RefreshRewardTime();

    long long GetPreVedioTime() const;
    // Makes now the time of the last free video, here and in storage.
    void SaveVedioTime();
    long long GetPreInsertTime() const;
    // Makes now the time of the last return interstitial, here and in storage.
    void SaveInsertTime();
    // Unix seconds of the wall clock.
    static long long GetTimeStamp();

    // For the dump.
    const std::string& lastCountdownText() const { return lastCountdownText_; }
    long long preVedioTime() const { return m_preVedioTime; }
    long long preInsertTime() const { return m_preInsertTime; }

private:
    AdsManager();

    // A rewarded video from the first network, else the second; without any, `unloaded`.
    static void ShowRewarded(const std::function<void()>& complete,
                             const std::function<void()>& cancel,
                             const std::function<void()>& unloaded);
    static void ShowInterstitial(const std::function<void()>& closed);

    float m_stimulateTimer = 0;
    long long m_preVedioTime = 0;
    bool m_isWatch = false;
    long long m_preInsertTime = 0;
    std::string lastCountdownText_;
};

}  // namespace pf::hub
