// A rewarded video played through the simulated SDK's overlay by pointer, from the developer's
// advertising doors, as a player meets it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/google_admob_controller.h"
#include "crosspromo/orb_settings.h"
#include "platform/adsdk/ad_sdk_system.h"
#include "platform/adsdk/simulated_ad_sdk.h"
#include "platform/app/app_settings.h"
#include "platform/core/engine.h"
#include "platform/core/engine_driving.h"
#include "platform/core/game_object.h"
#include "platform/core/inspector.h"
#include "platform/log/log.h"
#include "platform/ui/ui_builder.h"
#include "scenes/advertising_objects.h"

namespace pf::ads {
namespace {

// Every advertisement kind has its own unit name. The image server points to a loopback port where
// nothing listens, so no in-house picture arrives.
constexpr const char* kSettings = R"({
  "ads": {"useTestAds": false,
          "units": {"banner": "unit-banner", "interstitial": "unit-interstitial",
                    "rewarded": "unit-rewarded", "rewardedInterstitial": "unit-rewarded-int",
                    "appOpen": "unit-app-open"}},
  "crosspromo": {"imageServer": "http://127.0.0.1:9/"}
})";

class DoorsRun {
public:
    // Settings and SDK timings go in before the advertising objects are added, so those objects
    // find them when they start. The row and the "Success" notice then take the place of a
    // settings server's answer, with advertising switched on.
    DoorsRun() : engine_(std::make_unique<Engine>()) {
        EXPECT_TRUE(engine_->GetSystem<AppSettings>().LoadText(kSettings, "test settings"));
        adsdk::SimulatedAdSettings sdk;
        // The frame counts in the test follow from these two numbers: half a second to load a
        // video and two seconds to play it.
        sdk.loadSeconds = 0.5;
        sdk.adSeconds = 2;
        engine_->GetSystem<adsdk::AdSdkSystem>().Configure(sdk);
        AddAdvertisingObjects(*engine_);
        AddAdvertisingDoors(ui::CreateCanvas(*engine_, "Doors"));
        crosspromo::OrbBasicGameSettingsData row;
        row.sno = 1;
        row.adsVisibility = 1;
        row.disableAdsVersions = "0.0.0";
        crosspromo::OrbSettings::basicSettings = row;
        crosspromo::OrbSettings::GameSettingsFetchNotifies.Notify("Success");
    }
    ~DoorsRun() { engine_.reset(); }
    DoorsRun(const DoorsRun&) = delete;
    DoorsRun& operator=(const DoorsRun&) = delete;

    Engine& engine() { return *engine_; }
    nlohmann::json Ads() { return engine_->GetSystem<Inspector>().Dump()["ads"]; }
    // A path that isn't found counts as not shown, so a false result covers both a missing object
    // and an inactive one.
    bool Shown(const std::string& path) {
        GameObject* object = engine_->GetSystem<Inspector>().FindByPath(path);
        return object != nullptr && object->activeInHierarchy();
    }
    void Tap(const std::string& path) { pf::testing::TapObject(*engine_, path); }

private:
    std::unique_ptr<Engine> engine_;
};

// Adds one for each line that equals the reward message exactly, so a reward paid twice is seen as
// 2.
int Rewards(const LogCapture& log) {
    int count = 0;
    for (const LogLine& line : log.Lines()) count += line.text == "Launcher: reward earned";
    return count;
}

// Both cases take the same way up to the playing video and part only there. The run and the log
// are new for each case, so the reward count starts from zero.
TEST(RewardedVideoScene, PaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        bool watchToTheEnd;
        int rewards;
    };
    for (const Case c : {Case{"watched and closed", true, 1}, Case{"skipped", false, 0}}) {
        SCOPED_TRACE(c.name);
        DoorsRun run;
        LogCapture log;
        run.engine().StepFrames(90);  // the SDK starts and the first video loads
        ASSERT_EQ(run.Ads()["results"]["resultRV"], "loaded");

        run.Tap("Doors/AdRewardedButton");
        run.engine().StepFrames(1);
        ASSERT_EQ(run.Ads()["overlay"]["kind"], "rewarded");
        EXPECT_EQ(run.Ads()["results"]["resultRV"], "opening");
        EXPECT_FALSE(run.Shown("AdOverlay/Close")) << "a video closes only once it has played";
        EXPECT_TRUE(run.Shown("AdOverlay/Skip"));

        if (c.watchToTheEnd) {
            // At 60 frames a second this is 122 frames, just past the 2 seconds the video lasts,
            // so closing is allowed. The other branch skips after 30 frames, half a second in.
            run.engine().StepFrames(2 * 60 + 2);
            EXPECT_TRUE(run.Ads()["overlay"]["canClose"].get<bool>());
            run.Tap("AdOverlay/Close");
        } else {
            run.engine().StepFrames(30);
            run.Tap("AdOverlay/Skip");
        }
        // Leaves time for the overlay to go and for a reward to be logged before both are checked.
        run.engine().StepFrames(2);
        EXPECT_TRUE(run.Ads()["overlay"].is_null());
        EXPECT_EQ(Rewards(log), c.rewards);
        // Either way the next video is asked for and loads.
        run.engine().StepFrames(60);
        EXPECT_EQ(run.Ads()["results"]["resultRV"], "loaded");
        // Counted again after the next video has loaded, so a reward that comes late or a second
        // time is caught.
        EXPECT_EQ(Rewards(log), c.rewards);
    }
}

}  // namespace
}  // namespace pf::ads
