// The simulated advertising SDK behaves as the phone's does for the game's controller: loads
// complete after their latency, every event comes from the SDK's own thread, full-screen
// advertisements are drawn over everything until the viewer closes them, banners sit at their
// position. On the frame clock every event falls at a frame fixed by the latencies.
#include "platform/adsdk/simulated_ad_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/adsdk/ad_sdk_system.h"
#include "platform/app/app_settings.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::adsdk {
namespace {

// At this step one second of latency is 60 frames, which is the basis of every frame number
// expected below.
constexpr float kStep = 1 / 60.0f;

// Records what the game would see: every event is noted with the thread that raised it, then
// handed to the main thread, where it lands with the frame that drained it.
class AdSdkRun {
public:
    // The settings are applied before a test can reach the SDK, so each advertisement is made
    // under them.
    explicit AdSdkRun(SimulatedAdSettings settings = Settings()) {
        engine_.GetSystem<AdSdkSystem>().Configure(settings);
    }

    // Short, round latencies that turn into whole frames: a load takes 60, initialisation 30 and a
    // full-screen advertisement 120.
    static SimulatedAdSettings Settings() {
        SimulatedAdSettings s;
        s.loadSeconds = 1.0;
        s.initializeSeconds = 0.5;
        s.adSeconds = 2.0;
        return s;
    }

    Engine& engine() { return engine_; }
    AdSdk& sdk() { return engine_.GetSystem<AdSdkSystem>().sdk(); }

    // Builds a full set of callbacks that write under the given tag, so that events of several
    // advertisements can be told apart in one list.
    AdEvents Events(const std::string& tag) {
        AdEvents e;
        e.onLoaded = [n = Note(tag, "loaded")] { n(""); };
        e.onPresented = [n = Note(tag, "presented")] { n(""); };
        e.onDismissed = [n = Note(tag, "dismissed")] { n(""); };
        e.onImpression = [n = Note(tag, "impression")] { n(""); };
        e.onFailedToLoad = [n = Note(tag, "failedToLoad")](const AdError& error) {
            // The code is part of the noted text, so a test that expects "failedToLoad 3" checks
            // the reason as well as the event.
            n(std::to_string(static_cast<int>(error.code)));
        };
        e.onFailedToShow = [n = Note(tag, "failedToShow")](const AdError&) { n(""); };
        e.onPaid = [n = Note(tag, "paid")](const AdValue& value) {
            // A value that is not positive adds the word nothing, so an expected "paid USD" also
            // asserts that something was paid.
            n(value.currencyCode + (value.valueMicros > 0 ? "" : " nothing"));
        };
        e.onEarnedReward = [n = Note(tag, "reward")](const AdReward&) { n(""); };
        return e;
    }

    // Gives a test an advertisement that is ready to show. The load ends at the 60th frame and one
    // more is run, so in a new run the frame count is 61 here and the first events after Show
    // carry @62. The list is cleared, so the loaded event does not turn up in later expectations.
    AdHandle Loaded(AdKind kind, const std::string& tag) {
        const AdHandle ad = sdk().Create(kind, "test-" + tag, Events(tag));
        sdk().Load(ad, {});
        Step(61);
        EXPECT_TRUE(sdk().IsLoaded(ad)) << tag;
        seen.clear();
        return ad;
    }

    void Step(int frames = 1) {
        // Time advances frame by frame and not in one long step, because the tests check the exact
        // frame of each event.
        for (int i = 0; i < frames; ++i) engine_.Step(kStep);
    }

    // The events seen since the last call, as "tag what @frame".
    std::vector<std::string> Take() { return std::exchange(seen, {}); }

    GameObject* At(const std::string& path) {
        return engine_.GetSystem<Inspector>().FindByPath(path);
    }
    Rect ScreenRect(const std::string& path) {
        GameObject* object = At(path);
        EXPECT_NE(object, nullptr) << path;
        // A missing object is reported as a failure and gives an empty rectangle, so the test goes
        // on instead of crashing.
        return object != nullptr ? engine_.GetSystem<Inspector>().ScreenRect(*object) : Rect{};
    }
    // A tap at an object's centre, as the headless `click` gives: down, a frame, up, a frame.
    void Click(const std::string& path) {
        const Vector2 at = ScreenRect(path).center();
        engine_.input().QueuePointerDown(at);
        Step();
        engine_.input().QueuePointerUp(at);
        Step();
    }
    bool Active(const std::string& path) {
        GameObject* object = At(path);
        // A missing object counts as not active, so a test that needs to know it is gone has to
        // ask At or FindActive.
        return object != nullptr && object->activeInHierarchy();
    }

    // Written on the main thread only, by the posted part of Note, so it needs no lock.
    std::vector<std::string> seen;
    // Guards the thread list, which the SDK's thread appends to while the test may be reading it.
    std::mutex threadsMutex;
    std::vector<std::thread::id> threads;

private:
    // The returned function runs in two halves. On the SDK's thread it records the thread id and
    // builds the text; the posted half runs on the main thread and adds the frame number there.
    // The number is thus the frame in which the game would learn of the event.
    std::function<void(const std::string&)> Note(const std::string& tag, const std::string& what) {
        return [this, tag, what](const std::string& detail) {
            {
                std::lock_guard lock(threadsMutex);
                threads.push_back(std::this_thread::get_id());
            }
            std::string text = tag + " " + what + (detail.empty() ? "" : " " + detail);
            engine_.mainThread().Post([this, text = std::move(text)] {
                seen.push_back(text + " @" + std::to_string(engine_.frameCount()));
            });
        };
    }

    // Declared last so that it is destroyed first. The SDK's thread ends with the engine, and
    // until then it may still write to the list and the mutex above.
    Engine engine_;
};

using Events = std::vector<std::string>;

TEST(SimulatedAdSdk, LoadsAndInitialisationCompleteAtTheFrameTheirLatencyFixes) {
    struct Case {
        double loadSeconds;
        int frame;  // 60 frames a second from frame 0
    };
    // A latency of zero still completes at frame 1 and not inside Load, so a caller gets its
    // handle before its first event.
    for (const Case c : {Case{1.0, 60}, Case{0.5, 30}, Case{0.0, 1}}) {
        SimulatedAdSettings settings = AdSdkRun::Settings();
        settings.loadSeconds = c.loadSeconds;
        AdSdkRun run(settings);
        const AdHandle ad = run.sdk().Create(AdKind::Interstitial, "test-i", run.Events("i"));
        run.sdk().Load(ad, {});
        // Checks the last frame before the load is due. With a latency of zero there is no such
        // frame.
        if (c.frame > 1) {
            run.Step(c.frame - 1);
            EXPECT_FALSE(run.sdk().IsLoaded(ad)) << c.loadSeconds;
            EXPECT_EQ(run.Take(), Events{}) << c.loadSeconds;
        }
        run.Step(1);
        EXPECT_TRUE(run.sdk().IsLoaded(ad)) << c.loadSeconds;
        EXPECT_EQ(run.Take(), Events{"i loaded @" + std::to_string(c.frame)}) << c.loadSeconds;
    }

    AdSdkRun run;
    // Both are atomic: the SDK's thread writes the first, while the second is written through the
    // main thread's queue.
    std::atomic<int> adapters{-1};
    std::atomic<long long> frame{0};
    run.sdk().Initialize([&](const AdapterStatusMap& map) {
        adapters = static_cast<int>(map.size());
        run.engine().mainThread().Post([&] { frame = run.engine().frameCount(); });
    });
    // Initialisation takes 0.5 s, which is 30 frames, so 29 must not be enough. At the 30th, the
    // callback on the other thread and the work it posts both finish within that same frame.
    run.Step(29);
    EXPECT_EQ(adapters, -1);
    run.Step(1);
    EXPECT_GE(adapters, 2);
    EXPECT_EQ(frame, 30);
    EXPECT_FALSE(run.sdk().IsSecondNetworkInitialized());
    // The second network is started by its own call and is ready on return, without any frame.
    run.sdk().InitializeSecondNetwork();
    EXPECT_TRUE(run.sdk().IsSecondNetworkInitialized());
}

TEST(SimulatedAdSdk, EveryEventComesFromTheSdksThreadAndNoneAfterDestroy) {
    AdSdkRun run;
    const AdHandle kept = run.sdk().Create(AdKind::Rewarded, "test-r", run.Events("kept"));
    const AdHandle gone = run.sdk().Create(AdKind::Interstitial, "test-i", run.Events("gone"));
    run.sdk().Load(kept, {});
    run.sdk().Load(gone, {});
    // Half of the 60 frames a load takes, so one of the two is destroyed while it is still
    // loading.
    run.Step(30);
    run.sdk().Destroy(gone);
    run.sdk().Destroy(gone);  // twice, and unknown handles, are ignored
    run.sdk().Destroy(9999);
    // This brings the count to 61, past the frame at which both loads would have completed.
    run.Step(31);
    EXPECT_EQ(run.Take(), Events{"kept loaded @60"});

    // Destroyed while on screen, before its opening events were raised: none is.
    run.sdk().Show(kept);
    EXPECT_TRUE(run.sdk().Overlay());
    run.sdk().Destroy(kept);
    EXPECT_FALSE(run.sdk().Overlay());
    // The 200 frames reach well past the 120 that the advertisement would have played, so a late
    // reward or dismissal would show up here too.
    run.Step(200);
    EXPECT_EQ(run.Take(), Events{});

    // Later frames are counted from here, so the expectations do not depend on how long the parts
    // above ran.
    const long long at = run.engine().frameCount();
    auto frame = [at](long long n) { return " @" + std::to_string(at + n); };
    const AdHandle banner = run.sdk().Create(AdKind::Banner, "test-b", run.Events("b"));
    run.sdk().Load(banner, {});
    run.Step(61);
    run.sdk().Show(banner);
    run.Step(1);
    // The load was asked for at this count and ends 60 frames on. Show comes after frame 61, so
    // its events land at 62. A banner has no presented event.
    EXPECT_EQ(run.Take(), (Events{"b loaded" + frame(60), "b impression" + frame(62),
                                  "b paid USD" + frame(62)}));

    // The SDK's thread is still alive at this point, so the list is read under its lock.
    std::lock_guard lock(run.threadsMutex);
    ASSERT_FALSE(run.threads.empty());
    for (const std::thread::id id : run.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, run.threads.front()) << "one thread of the SDK's own";
    }
}

TEST(SimulatedAdSdk, FailedLoadsCarryTheSdksCodesAndASeedReplaysThem) {
    {
        SimulatedAdSettings settings = AdSdkRun::Settings();
        // With this setting every load is refused, and the refusal arrives after the same latency
        // as a success would.
        settings.fill = AdFill::NoFill;
        AdSdkRun run(settings);
        const AdHandle ad = run.sdk().Create(AdKind::Rewarded, "test-r", run.Events("r"));
        run.sdk().Load(ad, {});
        run.Step(60);
        EXPECT_EQ(run.Take(), Events{"r failedToLoad 3 @60"});
        EXPECT_FALSE(run.sdk().IsLoaded(ad));
    }
    {
        AdSdkRun run;  // fills, but not a request without a unit
        // The unit id is left empty, so the request itself is refused with code 1, although these
        // settings would fill a proper one.
        const AdHandle ad = run.sdk().Create(AdKind::Banner, "", run.Events("b"));
        run.sdk().Load(ad, {});
        run.Step(60);
        EXPECT_EQ(run.Take(), Events{"b failedToLoad 1 @60"});
    }

    // Flaky: the outcomes come from the SDK's seed, the same on either clock, and leave the
    // game's random source alone.
    auto outcomes = [](std::uint32_t seed, bool realTime) {
        SimulatedAdSettings settings = AdSdkRun::Settings();
        settings.fill = AdFill::Flaky;
        settings.flakyFailureShare = 0.5;
        settings.seed = seed;
        settings.realTime = realTime;
        settings.loadSeconds = 0;
        // Before the run, which takes the SDK's thread with it: that thread writes these.
        std::vector<std::string> results(40);
        // Atomic, because the SDK's thread counts up while the test's loop reads it.
        std::atomic<int> done{0};
        AdSdkRun run(settings);
        // The first draw of a source seeded like the engine's own. If the SDK had taken even one
        // number from the game's source, the comparison after the loads would differ.
        const std::uint32_t gameDraw = RandomSource(1).NextU32();
        for (std::string& result : results) {
            AdEvents events;
            // The result is written before the counter goes up. The test reads the results once it
            // has seen the full count, so the reverse order would let it read a text still being
            // written. The references stay valid because the vector has its full size from the
            // start.
            events.onLoaded = [&result, &done] { result = "ok", ++done; };
            events.onFailedToLoad = [&result, &done](const AdError& error) {
                result = std::to_string(static_cast<int>(error.code)) + " " + error.message;
                ++done;
            };
            run.sdk().Load(run.sdk().Create(AdKind::Interstitial, "test-i", std::move(events)), {});
        }
        // On the frame clock each pass moves time forward. On the real clock the pause gives the
        // SDK's thread time to work, and the limit ends the loop if some load does not answer.
        for (int i = 0; i < 5000 && done < 40; ++i) {
            run.Step();
            if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(done, 40);
        EXPECT_EQ(run.engine().random().NextU32(), gameDraw) << "the game's draws are its own";
        return results;
    };
    const std::vector<std::string> first = outcomes(7, false);
    EXPECT_EQ(outcomes(7, false), first);
    EXPECT_EQ(outcomes(7, true), first) << "the real clock draws the same";
    // Shows that the seed really decides the outcomes; equal lists for every seed would pass the
    // two checks above.
    EXPECT_NE(outcomes(8, false), first);
    int failures = 0;
    for (const std::string& result : first) {
        if (result == "ok") continue;
        ++failures;
        // Each code is a single digit at the front of the text, followed by a space and the
        // message.
        const char code = result.front();
        EXPECT_TRUE(code == '0' || code == '2' || code == '3') << result;
        // A code and its space take two characters, as in "3 ", so anything longer has a message.
        EXPECT_GT(result.size(), 2u) << "a plain message: " << result;
    }
    // Half of 40 loads should fail, so about 20. The limits are wide because the test checks that
    // both outcomes occur in number, not the exact share; with a fixed seed the count is the same
    // on each run.
    EXPECT_GT(failures, 5);
    EXPECT_LT(failures, 35);
}

TEST(SimulatedAdSdk, TheRealClockRaisesOnItsOwnAndFrameStartDoesNotWait) {
    SimulatedAdSettings settings = AdSdkRun::Settings();
    settings.realTime = true;
    settings.loadSeconds = 0.05;
    // Declared before the run, so it is still there if the SDK's thread raises the event while the
    // run is being taken down.
    std::atomic<bool> loaded{false};
    AdSdkRun run(settings);
    AdEvents events;
    events.onLoaded = [&] { loaded = true; };
    run.sdk().Load(run.sdk().Create(AdKind::Interstitial, "test-i", std::move(events)), {});
    // No frame is stepped in this loop. The wait lasts up to five seconds for a load of 50 ms,
    // which leaves room for a slow machine.
    for (int i = 0; i < 500 && !loaded; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(loaded) << "no frame ran, yet the load completed";

    // The frame clock means nothing to it: two hours of frame time neither complete an hour-long
    // load nor make the frame wait for it.
    SimulatedAdSettings slow = settings;
    slow.loadSeconds = 3600;
    run.engine().GetSystem<AdSdkSystem>().Configure(slow);
    const AdHandle ad = run.sdk().Create(AdKind::Interstitial, "test-i", {});
    run.sdk().Load(ad, {});
    // One frame that claims to last 7200 s. On the frame clock it would complete a load of 3600 s
    // twice over.
    run.engine().Step(7200);
    run.Step();
    EXPECT_FALSE(run.sdk().IsLoaded(ad));
}

TEST(SimulatedAdOverlay, CoversEverythingAndClosesOnlyOnceItMay) {
    AdSdkRun run;
    Engine& engine = run.engine();
    // Counts touches that get through to the scene under the advertisement; it has to stay at zero
    // throughout.
    int sceneClicks = 0;
    engine.RegisterScene("Under", 0, [&](Engine& e) {
        GameObject* canvas = ui::CreateCanvas(e, "Canvas", 100);
        // The button fills the screen, so a touch that the overlay lets through is counted
        // wherever it falls.
        ui::AddButton(canvas->transform(), "Everywhere", ui::Layout::Stretch(), "under",
                      [&] { ++sceneClicks; });
    });
    engine.LoadSceneNow("Under");
    const AdHandle ad = run.Loaded(AdKind::Interstitial, "i");

    run.sdk().Show(ad);
    EXPECT_FALSE(run.sdk().IsLoaded(ad)) << "a shown advertisement is spent";
    ASSERT_TRUE(run.sdk().Overlay());
    // The overlay is up as soon as Show returns; its events wait for the next frame.
    EXPECT_EQ(run.sdk().Overlay()->kind, AdKind::Interstitial);
    EXPECT_FALSE(run.sdk().Overlay()->canClose);
    EXPECT_EQ(run.Take(), Events{}) << "raised at the next frame's start";
    run.Step();
    EXPECT_EQ(run.Take(), (Events{"i presented @62", "i impression @62", "i paid USD @62"}));

    GameObject* overlay = engine.FindActive("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(overlay->GetComponent<ui::Canvas>()->sortingOrder, 32000)
        << "above the scenes and the notice band";
    ASSERT_NE(run.At("AdOverlay/Title"), nullptr);
    EXPECT_EQ(run.At("AdOverlay/Title")->GetComponent<ui::Text>()->text(),
              AdKindTitle(AdKind::Interstitial));
    // The countdown rounds up: one frame after Show 119 of 120 frames are left, about 1.98 s, and
    // it reads 2.
    EXPECT_EQ(run.At("AdOverlay/Countdown")->GetComponent<ui::Text>()->text(), "2");
    EXPECT_FALSE(run.Active("AdOverlay/Close"));
    EXPECT_EQ(run.At("AdOverlay/Skip"), nullptr) << "only rewarded kinds can be skipped";
    run.Click("AdOverlay/Backing");
    EXPECT_EQ(sceneClicks, 0) << "the backing takes the touch";

    // Another scene loads under it: the overlay stays, and may close 2 s after it was shown.
    engine.LoadSceneNow("Under");
    // The advertisement was shown at frame 61 and may close 120 frames later, at 181. One step and
    // a click of two frames led to 64, so 116 more give 180, one frame short. The countdown still
    // reads 1 for the last sixtieth of a second.
    run.Step(116);
    EXPECT_FALSE(run.Active("AdOverlay/Close"));
    EXPECT_EQ(run.At("AdOverlay/Countdown")->GetComponent<ui::Text>()->text(), "1");
    run.Step(1);
    EXPECT_TRUE(run.Active("AdOverlay/Close"));
    EXPECT_TRUE(run.sdk().Overlay()->canClose);
    EXPECT_EQ(run.sdk().Overlay()->secondsLeft, 0);
    EXPECT_EQ(run.Take(), Events{});

    // The click takes frames 182 and 183 and the overlay goes with the release, so the dismissal
    // is raised at frame 184.
    run.Click("AdOverlay/Close");
    EXPECT_FALSE(run.sdk().Overlay());
    EXPECT_EQ(engine.FindActive("AdOverlay"), nullptr);
    run.Step();
    EXPECT_EQ(run.Take(), Events{"i dismissed @184"}) << "at the frame after the click";
    EXPECT_EQ(sceneClicks, 0);

    // Shown again, never loaded, or while another is on screen: failed to show.
    const AdHandle fresh = run.sdk().Create(AdKind::AppOpen, "test-o", run.Events("o"));
    const AdHandle other = run.Loaded(AdKind::Interstitial, "other");
    const AdHandle covered = run.Loaded(AdKind::Rewarded, "covered");
    // The four calls are made without a frame between them, and their events come in the order of
    // the calls. The first was spent by its earlier showing, the second was not loaded, the third
    // opens, and the fourth is refused because the third is on screen.
    run.sdk().Show(ad);
    run.sdk().Show(fresh);
    run.sdk().Show(other);
    run.sdk().Show(covered);
    run.Step();
    const std::string f = " @" + std::to_string(engine.frameCount());
    EXPECT_EQ(run.Take(),
              (Events{"i failedToShow" + f, "o failedToShow" + f, "other presented" + f,
                      "other impression" + f, "other paid USD" + f, "covered failedToShow" + f}));
    EXPECT_EQ(run.sdk().Overlay()->kind, AdKind::Interstitial);
    // A refusal leaves the advertisement loaded, so the game can show it later without another
    // request.
    EXPECT_TRUE(run.sdk().IsLoaded(covered)) << "refused, not spent";
}

TEST(SimulatedAdOverlay, RewardedKindsPayOnlyWhenWatchedToTheEnd) {
    for (const AdKind kind : {AdKind::Rewarded, AdKind::RewardedInterstitial}) {
        const std::string name(AdKindName(kind));
        // Each kind gets a new engine, so the frame numbers start from zero and are the same for
        // both.
        AdSdkRun run;
        const AdHandle skipped = run.Loaded(kind, "skipped");
        run.sdk().Show(skipped);
        // After 30 of 120 frames the viewer can skip but not yet close.
        run.Step(30);
        EXPECT_TRUE(run.Active("AdOverlay/Skip")) << name;
        EXPECT_FALSE(run.Active("AdOverlay/Close")) << name;
        run.Take();
        run.Click("AdOverlay/Skip");
        run.Step();
        // Shown at 61, then 30 frames, a click of two and one more step make 94. The list holds
        // the dismissal alone, so skipping has paid no reward.
        EXPECT_EQ(run.Take(), Events{"skipped dismissed @94"}) << name;
        EXPECT_FALSE(run.sdk().Overlay()) << name;

        const AdHandle watched = run.Loaded(kind, "watched");
        run.sdk().Show(watched);
        const long long shownAt = run.engine().frameCount();
        run.Step(1);
        run.Take();
        // With the step above this makes 120 frames since Show, exactly the two seconds of play,
        // and the reward falls on that frame.
        run.Step(119);
        EXPECT_EQ(run.Take(), Events{"watched reward @" + std::to_string(shownAt + 120)}) << name;
        run.Step(30);
        EXPECT_EQ(run.Take(), Events{}) << "the reward is raised once: " << name;
        run.Click("AdOverlay/Close");
        run.Step();
        // After the reward at 120 come 30 idle frames, two for the click and one for the event:
        // 153.
        EXPECT_EQ(run.Take(), Events{"watched dismissed @" + std::to_string(shownAt + 153)})
            << name;
    }

    // With no play time it may close at once, and the reward comes straight after the opening.
    SimulatedAdSettings settings = AdSdkRun::Settings();
    settings.adSeconds = 0;
    AdSdkRun run(settings);
    const AdHandle ad = run.Loaded(AdKind::Rewarded, "r");
    run.sdk().Show(ad);
    // Checked before any frame has run, so the close button is there from the moment of Show.
    EXPECT_TRUE(run.Active("AdOverlay/Close"));
    run.Step();
    // The order is fixed even when everything falls on one frame: the opening events first, then
    // the reward.
    EXPECT_EQ(run.Take(),
              (Events{"r presented @62", "r impression @62", "r paid USD @62", "r reward @62"}));
}

TEST(SimulatedAdBanner, AStripAtItsPositionThatHidesAndGoes) {
    AdSdkRun run;
    const AdHandle ad = run.sdk().Create(AdKind::Banner, "test-b", run.Events("b"),
                                         {BannerPosition::Top, ScreenOrientation::Portrait});
    // Showing a banner before it is loaded fails and is not remembered, so Show has to be called
    // again after the load.
    run.sdk().Show(ad);
    run.Step();
    EXPECT_EQ(run.Take(), Events{"b failedToShow @1"}) << "not loaded yet";
    EXPECT_FALSE(run.sdk().IsBannerShowing());
    run.sdk().Load(ad, {});
    run.Step(60);
    // Drops the loaded event, which came at frame 61, 60 frames after the request at frame 1.
    run.Take();

    run.sdk().Show(ad);
    run.Step();
    EXPECT_EQ(run.Take(), (Events{"b impression @62", "b paid USD @62"}));
    EXPECT_TRUE(run.sdk().IsBannerShowing());
    EXPECT_FALSE(run.sdk().Overlay()) << "a banner covers nothing";
    const int height = run.engine().screenHeight();
    Rect strip = run.ScreenRect("AdBanner/Strip");
    // Screen y runs upwards from the bottom, so a strip at the top has its upper edge at the
    // screen's height and one at the bottom has y 0.
    EXPECT_NEAR(strip.y + strip.height, height, 1) << "at the top";

    // A new position takes effect at once: the strip is measured again without a frame between.
    run.sdk().SetBannerPosition(ad, BannerPosition::Bottom);
    strip = run.ScreenRect("AdBanner/Strip");
    EXPECT_NEAR(strip.y, 0, 1) << "at the bottom";
    run.sdk().SetBannerPosition(ad, BannerPosition::TopRight);
    strip = run.ScreenRect("AdBanner/Strip");
    EXPECT_NEAR(strip.x + strip.width, run.engine().screenWidth(), 1) << "at the right";

    run.sdk().Hide(ad);
    EXPECT_FALSE(run.sdk().IsBannerShowing());
    EXPECT_FALSE(run.Active("AdBanner"));
    EXPECT_TRUE(run.sdk().IsLoaded(ad)) << "hidden, still loaded";
    // Hiding kept the banner loaded, so it returns without another load, but it counts as a new
    // impression.
    run.sdk().Show(ad);
    EXPECT_TRUE(run.Active("AdBanner"));
    run.Step();
    run.sdk().Show(ad);  // on screen already: no second impression
    run.sdk().Destroy(ad);
    EXPECT_FALSE(run.sdk().IsBannerShowing());
    // Longer than a whole load, so an event still waiting for the destroyed banner would have come
    // out.
    run.Step(70);
    EXPECT_EQ(run.engine().FindActive("AdBanner"), nullptr);
    EXPECT_EQ(run.Take(), (Events{"b impression @63", "b paid USD @63"}))
        << "a new impression after hiding; nothing after Destroy";
}

TEST(SimulatedAdSdk, TheInspectorListsEveryAdvertisement) {
    AdSdkRun run;
    const AdHandle banner = run.sdk().Create(AdKind::Banner, "test-b", {});
    const AdHandle reward = run.sdk().Create(AdKind::Rewarded, "test-r", {});
    run.sdk().Create(AdKind::AppOpen, "test-o", {});
    run.sdk().Load(banner, {});
    run.sdk().Load(reward, {});
    run.Step(60);
    run.sdk().Show(reward);
    // Loading again puts a loaded advertisement back into the loading state. Together with the one
    // showing and the one not loaded, the list covers three different states.
    run.sdk().Load(banner, {});

    const std::vector<AdListing> listings = run.sdk().Listings();
    ASSERT_EQ(listings.size(), 3u);
    // The listings keep the order in which the advertisements were created, which the indexes
    // below rely on.
    EXPECT_EQ(listings[0].kind, AdKind::Banner);
    EXPECT_EQ(listings[0].unitId, "test-b");
    EXPECT_EQ(listings[0].state, "loading");
    EXPECT_EQ(listings[1].state, "showing");
    EXPECT_EQ(listings[2].kind, AdKind::AppOpen);
    EXPECT_EQ(listings[2].state, "created");

    // The headless dump shows the same.
    const nlohmann::json dump = run.engine().GetSystem<Inspector>().Dump()["adsdk"];
    ASSERT_EQ(dump["ads"].size(), 3u);
    EXPECT_EQ(dump["ads"][1]["kind"], "rewarded");
    EXPECT_EQ(dump["ads"][1]["state"], "showing");
    EXPECT_EQ(dump["overlay"]["kind"], "rewarded");
    EXPECT_EQ(dump["fill"], "fill");

    run.sdk().OpenAdInspector();
    // The inspector's panel is looked up after a frame, when it has been laid out and can take a
    // click.
    run.Step();
    ASSERT_TRUE(run.Active("AdInspector/Panel/AdInspectorClose"));
    const std::string text = run.At("AdInspector/Panel/List")->GetComponent<ui::Text>()->text();
    // A line holds the kind, the unit and the state with two spaces between them.
    EXPECT_NE(text.find("banner  test-b  loading"), std::string::npos) << text;
    EXPECT_NE(text.find("rewarded  test-r  showing"), std::string::npos) << text;
    EXPECT_NE(text.find("appOpen  test-o  created"), std::string::npos) << text;
    run.Click("AdInspector/Panel/AdInspectorClose");
    EXPECT_FALSE(run.Active("AdInspector"));
    EXPECT_TRUE(run.sdk().Overlay()) << "the advertisement under it is still on screen";
}

// A stand-in that counts the frames forwarded to it.
class CountingSdk final : public AdSdk {
public:
    // The system takes ownership of this object, so the count lives in the test and is reached by
    // reference.
    explicit CountingSdk(int& frames) : frames_(frames) {}
    void SetRequestConfiguration(RequestConfiguration) override {}
    void Initialize(std::function<void(const AdapterStatusMap&)>) override {}
    void InitializeSecondNetwork() override {}
    bool IsSecondNetworkInitialized() const override { return false; }
    // No advertisement is made, so the caller gets the handle that stands for none.
    AdHandle Create(AdKind, const std::string&, AdEvents, AdOptions) override { return kNoAd; }
    void Load(AdHandle, const AdRequest&) override {}
    bool IsLoaded(AdHandle) const override { return false; }
    void Show(AdHandle) override {}
    void Hide(AdHandle) override {}
    void SetBannerPosition(AdHandle, BannerPosition) override {}
    void Destroy(AdHandle) override {}
    void OpenAdInspector() override {}
    std::vector<AdListing> Listings() const override { return {}; }
    std::optional<OverlayState> Overlay() const override { return std::nullopt; }
    bool IsBannerShowing() const override { return false; }
    // The one call that does something: it is how the test sees whether the system passes each
    // engine frame on.
    void FrameStart() override { ++frames_; }

private:
    int& frames_;
};

TEST(AdSdkSystem, StartsFromTheSettingsFileAndIsReplacedWhole) {
    struct Case {
        const char* text;
        AdFill fill;
        double share, initialize, load, ad;
    };
    // Holds the built-in defaults, so the cases below stay right if a default is changed.
    const SimulatedAdSettings d;
    // The first text has valid values and all are taken. In the second, an unknown word, a text in
    // place of a number, a negative time and a huge one each fall back to the default. The third
    // has no section for advertisements and gives the defaults throughout.
    const Case cases[] = {
        {R"({"ads":{"fill":"flaky","flakyFailureShare":0.25,"initializeSeconds":2,
             "loadSeconds":0.75,"adSeconds":8}})",
         AdFill::Flaky, 0.25, 2, 0.75, 8},
        {R"({"ads":{"fill":"always","flakyFailureShare":"half","loadSeconds":-1,
             "adSeconds":1e9}})",
         d.fill, d.flakyFailureShare, d.initializeSeconds, d.loadSeconds, d.adSeconds},
        {R"({"other":{}})", d.fill, d.flakyFailureShare, d.initializeSeconds, d.loadSeconds,
         d.adSeconds},
    };
    for (const Case& c : cases) {
        Engine engine;
        // The text itself must load even when its values are refused: bad values are judged in
        // FromAppSettings and not by the parser.
        ASSERT_TRUE(engine.GetSystem<AppSettings>().LoadText(c.text, "test"));
        const SimulatedAdSettings s =
            SimulatedAdSettings::FromAppSettings(engine.GetSystem<AppSettings>());
        EXPECT_EQ(s.fill, c.fill) << c.text;
        EXPECT_EQ(s.flakyFailureShare, c.share) << c.text;
        EXPECT_EQ(s.initializeSeconds, c.initialize) << c.text;
        EXPECT_EQ(s.loadSeconds, c.load) << c.text;
        EXPECT_EQ(s.adSeconds, c.ad) << c.text;
        // None of the texts asks for the real clock, so the frame clock stays in use.
        EXPECT_FALSE(s.realTime);
    }

    // Made on first use from the file: its no-fill shows in the first load.
    Engine engine;
    // The settings have to be loaded before the system is first asked for, because the SDK is made
    // from them at that moment.
    ASSERT_TRUE(engine.GetSystem<AppSettings>().LoadText(R"({"ads":{"fill":"nofill"}})", "test"));
    auto& system = engine.GetSystem<AdSdkSystem>();
    // Starts at -1, which is no code of the SDK, so a callback that does not come is not mistaken
    // for an answer.
    std::atomic<int> code{-1};
    AdEvents events;
    events.onFailedToLoad = [&](const AdError& error) { code = static_cast<int>(error.code); };
    const AdHandle ad = system.sdk().Create(AdKind::Interstitial, "test-i", std::move(events));
    system.sdk().Load(ad, {});
    for (int i = 0; i < 60; ++i) engine.Step(kStep);
    EXPECT_EQ(code, 3);

    // Leaves the old SDK with an advertisement in its list and a failed showing still to report
    // when it is replaced.
    system.sdk().Show(system.sdk().Create(AdKind::Banner, "b", {}));
    system.Configure({});
    EXPECT_TRUE(system.sdk().Listings().empty()) << "what the old one held is gone";
    int frames = 0;
    // Ownership passes to the system, which from here on forwards frames to this object. Two
    // engine steps must give exactly two calls.
    system.Use(std::make_unique<CountingSdk>(frames));
    engine.Step(kStep);
    engine.Step(kStep);
    EXPECT_EQ(frames, 2);
}

// Takes the engine down at its busiest: a banner and a full-screen advertisement are shown, the
// inspector is opened, and one load is still waiting. There is nothing to compare; the test passes
// if the teardown ends without a crash or a hang.
TEST(AdSdkSystem, GoesWithItsEngineWhateverIsOnScreen) {
    auto engine = std::make_unique<Engine>();
    // This reference is valid only as long as the engine, so nothing may use it after the reset.
    AdSdk& sdk = engine->GetSystem<AdSdkSystem>().sdk();
    const AdHandle banner = sdk.Create(AdKind::Banner, "test-b", {});
    const AdHandle ad = sdk.Create(AdKind::RewardedInterstitial, "test-ri", {});
    sdk.Load(banner, {});
    sdk.Load(ad, {});
    // Both loads need to be complete before Show, or there would be nothing on screen to take
    // down.
    for (int i = 0; i < 61; ++i) engine->Step(kStep);
    sdk.Show(banner);
    sdk.Show(ad);
    sdk.OpenAdInspector();
    sdk.Load(sdk.Create(AdKind::Interstitial, "test-i", {}), {});  // still loading
    engine.reset();  // the sanitizers watch: no view or thread outlives it
}

class AdSdkDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
#if !PF_ASSERTS
        // Without the checks the call from the wrong thread would not stop the process, and the
        // expected death would not come.
        GTEST_SKIP() << "checks are compiled out of this build";
#endif
        // This style runs the test program again for the dying part instead of only forking it. A
        // plain fork copies just the calling thread, which does not suit code that starts threads
        // of its own.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// The engine and its SDK are made inside the dying statement, so they exist in the child process
// alone. Create is called from a second thread there; the check ends the whole process, and the
// text is matched against its error output.
TEST_F(AdSdkDeathTest, IsCalledOnTheEnginesThreadOnly) {
    EXPECT_DEATH(
        {
            Engine engine;
            AdSdk& sdk = engine.GetSystem<AdSdkSystem>().sdk();
            std::thread worker([&] { sdk.Create(AdKind::Interstitial, "test-i", {}); });
            worker.join();
        },
        "advertising SDK is called on the engine's thread");
}

}  // namespace
}  // namespace pf::adsdk
