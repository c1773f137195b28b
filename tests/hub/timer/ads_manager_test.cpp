/*
 * Drives the advertisement gate, largely through its simulator, and checks when a free video is
 * due, what is paid and which callbacks run. The usual order is Initialize, which takes over the
 * stored times, then Update, which works out the countdown and whether the free video is
 * available, then Play. Running the engine past the simulator's five seconds completes an
 * advertisement, and a tap on its close button cancels it. GM holds the diamonds and the mark that
 * a video is playing, which the tests read to judge the outcome.
 */
#include "hub/timer/ads_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "hub/state/global_event_handle.h"
#include "hub/timer/ads_util.h"
#include "hub/timer/timer_test_support.h"
#include "platform/core/engine_driving.h"
#include "platform/prefs/player_prefs.h"

namespace pf::hub {
namespace {

using Type = AdsManager::AdType;

class AdsManagerTest : public test::TimerTest {
protected:
    void SetUp() override {
        // The base starts the engine first, because the handlers added below go with it. A test
        // that starts another engine loses them and must read the countdown from the gate instead.
        TimerTest::SetUp();
        GlobalEventHandle::AdsHandle.Add([this](const std::string& text, bool isEnd) {
            countdown_ = {text, isEnd};
        });
        GlobalEventHandle::AddTaskHandle.Add(
            [this](int id, int value, bool isMerge) { tasks_.emplace_back(id, value, isMerge); });
    }

    // A started gate whose free video is available (the first start ever).
    AdsManager& StartWithVideoDue() {
        AdsManager::Initialize();
        AdsManager& gate = AdsManager::GetInstance();
        // Nothing is stored yet, so the last video counts as time 0 and this first Update finds
        // the next one due.
        gate.Update();
        EXPECT_TRUE(gate.IsWatch());
        return gate;
    }
    static bool VideoPlaying() { return GM::GetInstance().IsPlayVedioAds(); }

    std::pair<std::string, bool> countdown_;
    std::vector<std::tuple<int, int, bool>> tasks_;
};

TEST_F(AdsManagerTest, TheFreeVideoCountsDownTenMinutesFromTheLastOne) {
    PlayerPrefs::SetString("LocalData_PreVedioTime", std::to_string(AdsManager::GetTimeStamp()));
    AdsManager::Initialize();
    AdsManager& gate = AdsManager::GetInstance();
    struct Row {
        int elapsed;
        const char* text;
        bool available;
    };
    int at = 0;
    for (const Row& row :
         {Row{0, "10:00", false}, Row{1, "09:59", false}, Row{60, "09:00", false},
          Row{61, "08:59", false}, Row{599, "00:01", false}, Row{600, "00:00", true}}) {
        // Rows hold seconds since the start while Advance takes a step, so the row 599 moves the
        // clock by 599 - 61 = 538. At 61 seconds 539 are left, shown as 08:59.
        engine().clock().Advance(row.elapsed - at);
        at = row.elapsed;
        gate.Update();
        EXPECT_EQ(countdown_, std::make_pair(std::string(row.text), row.available)) << row.elapsed;
        EXPECT_EQ(gate.IsWatch(), row.available);
    }
    EXPECT_EQ(gate.lastCountdownText(), "00:00");
}

TEST_F(AdsManagerTest, WithoutAStoredVideoTimeTheFreeVideoIsAvailableAtOnce) {
    // The empty entry stores nothing at all. The other three are not accepted as a 64-bit number,
    // the last because it is too large, and count as 0 as well.
    for (const char* stored : {"", "nil", "12:30", "9999999999999999999999"}) {
        SCOPED_TRACE(stored);
        StartEngine(DefaultConfig());
        if (*stored != '\0') PlayerPrefs::SetString("LocalData_PreVedioTime", stored);
        AdsManager::Initialize();
        AdsManager::GetInstance().Update();
        EXPECT_TRUE(AdsManager::GetInstance().IsWatch());
        EXPECT_EQ(AdsManager::GetInstance().preVedioTime(), 0);
        EXPECT_EQ(AdsManager::GetInstance().lastCountdownText(), "00:00");
    }
}

TEST_F(AdsManagerTest, AStoredVideoTimeAtEitherEndOfTheRangeNeitherOverflowsNorStops) {
    struct Row {
        const char* stored;
        bool available;
        const char* text;
    };
    // These are the two ends of a signed 64-bit number. At the upper end the countdown shows
    // 9223372036854775807 seconds, which is 153722867280912930 minutes and 7 seconds, so it stays
    // at the limit instead of wrapping round to a negative time.
    for (const Row& row : {Row{"-9223372036854775808", true, "00:00"},
                           Row{"9223372036854775807", false, "153722867280912930:07"}}) {
        SCOPED_TRACE(row.stored);
        StartEngine(DefaultConfig());
        PlayerPrefs::SetString("LocalData_PreVedioTime", row.stored);
        AdsManager::Initialize();
        AdsManager::GetInstance().Update();
        EXPECT_EQ(AdsManager::GetInstance().IsWatch(), row.available);
        EXPECT_EQ(AdsManager::GetInstance().lastCountdownText(), row.text);
    }
}

TEST_F(AdsManagerTest, AFreeVideoBeforeItIsDueOnlyToasts) {
    PlayerPrefs::SetString("LocalData_PreVedioTime", std::to_string(AdsManager::GetTimeStamp()));
    AdsManager::Initialize();
    AdsManager& gate = AdsManager::GetInstance();
    gate.Update();
    bool ran = false;
    // The callbacks stand for completed, cancelled and nothing loaded, in that order. They set one
    // flag, so any of them running would show.
    gate.Play(
        Type::Stimulate, [&] { ran = true; }, [&] { ran = true; }, 5, [&] { ran = true; });
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"not yet"}));
    EXPECT_FALSE(AdsUtil::SimulatorOpen());
    EXPECT_FALSE(VideoPlaying());
    EXPECT_FALSE(ran);
}

TEST_F(AdsManagerTest, AWatchedFreeVideoPaysCountsTheTaskAndStartsTheNextCountdown) {
    AdsManager& gate = StartWithVideoDue();
    gate.Play(Type::Stimulate, {}, {}, 5, {});
    EXPECT_TRUE(VideoPlaying());
    // This 5 is the simulator's length in seconds and only happens to equal the 5 diamonds passed
    // to Play; a reward of 7 runs just as long.
    ASSERT_EQ(AdsUtil::SimulatorCounter(), 5);
    RunSeconds(2);
    EXPECT_EQ(AdsUtil::SimulatorCounter(), 3);
    EXPECT_EQ(GM::GetInstance().Diamond(), 0);

    RunSeconds(3);
    EXPECT_FALSE(AdsUtil::SimulatorOpen());
    EXPECT_EQ(AdsUtil::SimulatorCounter(), std::nullopt);
    EXPECT_EQ(GM::GetInstance().Diamond(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalData_Diamond", 0), 5);
    EXPECT_EQ(tasks_, (std::vector<std::tuple<int, int, bool>>{{100105, 1, true}}));
    EXPECT_FALSE(gate.IsWatch());
    EXPECT_FALSE(VideoPlaying());
    // No time has passed since the video ended, so the stored stamp equals the present one and the
    // next Update starts again from 10:00.
    EXPECT_EQ(PlayerPrefs::GetString("LocalData_PreVedioTime", ""),
              std::to_string(AdsManager::GetTimeStamp()));
    gate.Update();
    EXPECT_EQ(countdown_, std::make_pair(std::string("10:00"), false));
}

TEST_F(AdsManagerTest, ACancelledFreeVideoPaysNothingAndStaysAvailable) {
    AdsManager& gate = StartWithVideoDue();
    gate.Play(Type::Stimulate, {}, {}, 5, {});
    engine().StepFrames(1);
    pf::testing::TapObject(engine(), "ADSimulatorCanvas/ADSimulator/btn_close");
    EXPECT_FALSE(AdsUtil::SimulatorOpen());
    EXPECT_EQ(GM::GetInstance().Diamond(), 0);
    EXPECT_TRUE(tasks_.empty());
    EXPECT_TRUE(gate.IsWatch());
    EXPECT_FALSE(VideoPlaying());
}

TEST_F(AdsManagerTest, InterstitialKindsGoOnWhenTheAdvertisementCloses) {
    AdsManager& gate = StartWithVideoDue();
    for (Type type : {Type::GotoMainPage, Type::GetTask, Type::GetAchiev, Type::Refresh,
                      Type::Continue, Type::Finish, Type::ForceGround}) {
        SCOPED_TRACE(static_cast<int>(type));
        int finished = 0;
        gate.Play(type, [&] { ++finished; }, {}, 0, {});
        EXPECT_TRUE(AdsUtil::SimulatorOpen());
        // Four seconds are too few and 5.5 in total are enough for the five-second simulator. It
        // must be closed by the end of the round, or the next Play would find it busy.
        RunSeconds(4);
        EXPECT_EQ(finished, 0);
        RunSeconds(1.5f);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(AdsUtil::SimulatorOpen());
    }
}

TEST_F(AdsManagerTest, RewardedKindsPayOnlyWhenWatched) {
    AdsManager& gate = StartWithVideoDue();
    for (Type type :
         {Type::ResetLife, Type::UseProp, Type::ResetLife2, Type::Skin, Type::MultiAwards}) {
        SCOPED_TRACE(static_cast<int>(type));
        const int before = GM::GetInstance().Diamond();
        // Of these kinds only MultiAwards turns the amount into diamonds; the other four are
        // passed the same 7 and leave the balance alone.
        const bool pays = type == Type::MultiAwards;
        int finished = 0, cancelled = 0;
        gate.Play(
            type, [&] { ++finished; }, [&] { ++cancelled; }, 7, {});
        EXPECT_TRUE(VideoPlaying());
        RunSeconds(5.5f);
        EXPECT_EQ(std::make_pair(finished, cancelled), std::make_pair(1, 0));
        EXPECT_EQ(GM::GetInstance().Diamond(), before + (pays ? 7 : 0));
        EXPECT_FALSE(VideoPlaying());

        // The counters carry on from the watched round, so 1 and 1 afterwards mean that the cancel
        // added only to its own side.
        gate.Play(
            type, [&] { ++finished; }, [&] { ++cancelled; }, 7, {});
        engine().StepFrames(1);
        pf::testing::TapObject(engine(), "ADSimulatorCanvas/ADSimulator/btn_close");
        EXPECT_EQ(std::make_pair(finished, cancelled), std::make_pair(1, 1));
        EXPECT_EQ(GM::GetInstance().Diamond(), before + (pays ? 7 : 0));
        EXPECT_FALSE(VideoPlaying());
    }
    EXPECT_TRUE(tasks_.empty()) << "only the free video counts the task here";
}

TEST_F(AdsManagerTest, WithNothingLoadedInterstitialsGoOnAtOnceAndVideosToast) {
    UseJavaNetworks(false, false, false, false);
    AdsManager& gate = StartWithVideoDue();
    int finished = 0;
    gate.Play(Type::GetTask, [&] { ++finished; }, {}, 0, {});
    EXPECT_EQ(finished, 1) << "a task reward behind the gate is paid at once";

    struct Row {
        Type type;
        bool markedDuringUnloaded;  // the video mark as the unloaded callback sees it
    };
    for (const Row& row :
         {Row{Type::Stimulate, false}, Row{Type::ResetLife, false}, Row{Type::MultiAwards, true}}) {
        SCOPED_TRACE(static_cast<int>(row.type));
        std::vector<bool> unloaded;
        // MultiAwards has the video mark set before it turns out that nothing is loaded, so the
        // callback still sees it; for the other two it is not set then. In each case it is clear
        // once Play returns.
        gate.Play(
            row.type, [&] { ++finished; }, {}, 5, [&] { unloaded.push_back(VideoPlaying()); });
        EXPECT_EQ(unloaded, std::vector<bool>{row.markedDuringUnloaded});
        EXPECT_FALSE(VideoPlaying());
        EXPECT_EQ(Toasts().front(), "no video");
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(GM::GetInstance().Diamond(), 0);
    EXPECT_TRUE(gate.IsWatch());
}

TEST_F(AdsManagerTest, ASecondAdvertisementWhileOneIsOnScreenLeavesTheFirstIntact) {
    AdsManager& gate = StartWithVideoDue();
    int first = 0;
    gate.Play(Type::ResetLife, [&] { ++first; }, {}, 0, {});
    bool secondUnloaded = false;
    gate.Play(Type::UseProp, {}, {}, 0, [&] { secondUnloaded = true; });
    EXPECT_TRUE(secondUnloaded) << "the simulator has no second advertisement to show";
    int interstitialDone = 0;
    gate.Play(Type::Refresh, [&] { ++interstitialDone; }, {}, 0, {});
    EXPECT_EQ(interstitialDone, 1) << "an interstitial never waits";
    bool directCancelled = false;
    // Called past the gate, AdsUtil answers a busy simulator through the cancel callback.
    AdsUtil::showRewardAds({}, [&] { directCancelled = true; });
    EXPECT_TRUE(directCancelled);

    RunSeconds(5.5f);
    EXPECT_EQ(first, 1) << "the advertisement on screen kept its callbacks";
    EXPECT_EQ(interstitialDone, 1);
}

TEST_F(AdsManagerTest, TheReturnInterstitialWaitsForTwoGamesAndFiveMinutes) {
    struct Row {
        int finishedGames;
        bool videoPlaying;
        int secondsAway;
        bool shown;
    };
    // The first row sits exactly on both limits, 2 games and 300 seconds. Each of the last three
    // breaks a single condition: too few games, a video playing, one second short.
    for (const Row& row :
         {Row{2, false, 300, true}, Row{10, false, 3600, true}, Row{1, false, 300, false},
          Row{2, true, 300, false}, Row{2, false, 299, false}}) {
        SCOPED_TRACE(::testing::Message() << row.finishedGames << " games, video "
                                          << row.videoPlaying << ", " << row.secondsAway << " s");
        StartEngine(DefaultConfig());
        for (int i = 0; i < row.finishedGames; ++i) GM::GetInstance().SetFirstFinishGame();
        AdsManager::Initialize();
        AdsManager& gate = AdsManager::GetInstance();
        const long long started = gate.preInsertTime();
        EXPECT_EQ(PlayerPrefs::GetString("LocalData_PreInsertTime", ""), std::to_string(started));
        engine().clock().Advance(row.secondsAway);
        GM::GetInstance().SetIsPlayVedioAds(row.videoPlaying);
        gate.PlayTransiformGroundAds();
        EXPECT_EQ(AdsUtil::SimulatorOpen(), row.shown);
        // Showing one moves the stamp to the present, started + 300 in the first row, so the next
        // wait begins there. A refusal leaves the stamp, and the time already waited still counts.
        EXPECT_EQ(gate.preInsertTime(), row.shown ? started + row.secondsAway : started);
    }
}

}  // namespace
}  // namespace pf::hub
