/*
 * Follows toasts from the call that asks for them to the view on screen, using the bridge's record
 * of platform calls and its list of shown toasts. A request only posts a task; stepping the engine
 * runs the tasks and lets the time of a shown toast pass. The second test checks that the statics
 * Util keeps do not outlive the engine they came from.
 */
#include "device/util.h"

#include <gtest/gtest.h>

#include "device/device_fixture.h"
#include "platform/core/game_object.h"
#include "platform/javabridge/desktop_classes.h"
#include "platform/ui/text.h"

namespace pf::device {
namespace {

using testing::Bridge;
using testing::CallLines;
using testing::StepSeconds;

// A toast is made on the interface thread after showToast returned, through the platform's calls;
// quick calls show their toasts one after another, an empty text as an empty toast.
TEST(Util, ShowToastQueuesShortToastsOneAfterAnother) {
    Engine engine;
    Util::showToast("Saved");
    Util::showToast("");
    const std::string activity = java::kPlayerActivityClass;
    // The first request makes the first three calls and the second adds only its own post.
    EXPECT_EQ(CallLines(engine), (std::vector<std::string>{
                                     "getStatic " + activity + ".currentActivity",
                                     "call " + activity + ".getApplicationContext",
                                     "call " + activity + ".runOnUiThread",
                                     "call " + activity + ".runOnUiThread",
                                 }))
        << "the activity is read once; the toasts wait for the interface thread";
    EXPECT_FALSE(Bridge(engine).toasts().shown());

    // One step runs both posted tasks, though only the first toast is shown yet.
    engine.Step(1 / 60.0f);
    const std::vector<std::string> lines = CallLines(engine);
    // Four calls from before the step and five for each of two toasts; the slices below rely on
    // this length.
    ASSERT_EQ(lines.size(), 14u);
    const std::vector<std::string> task = {
        "call java.lang.Runnable.run",
        "new java.lang.String.<init>",
        "getStatic android.widget.Toast.LENGTH_SHORT",
        "callStatic android.widget.Toast.makeText",
        "call android.widget.Toast.show",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 9), task);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()), task);
    const auto& calls = Bridge(engine).bridge().calls();
    // With the first task starting at index 4, index 5 is its new string and index 7 its makeText.
    EXPECT_EQ(calls[5].args, nlohmann::json::array({"Saved"}));
    EXPECT_EQ(calls[7].args[0]["class"], "android.app.Application") << "the application context";
    EXPECT_EQ(calls[7].args[2], 0) << "LENGTH_SHORT";

    ASSERT_TRUE(Bridge(engine).toasts().shown());
    EXPECT_EQ(Bridge(engine).toasts().shown()->text, "Saved");
    GameObject* view = engine.FindActive("Toast");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform()->Find("Band/Text")->gameObject()->GetComponent<ui::Text>()->text(),
              "Saved");
    StepSeconds(engine, 2.05);
    // Checked apart from the text, since an empty toast and no toast are different results.
    ASSERT_TRUE(Bridge(engine).toasts().shown());
    EXPECT_EQ(Bridge(engine).toasts().shown()->text, "");
    StepSeconds(engine, 2.05);
    EXPECT_FALSE(Bridge(engine).toasts().shown());
}

// The activity and context are the engine's bridge's: a new engine reads its own.
TEST(Util, EachEngineReadsItsOwnActivity) {
    {
        Engine engine;
        Util::showToast("one");
        EXPECT_TRUE(Util::currentActivity);
    }
    // The first engine has ended here, and the reference is already empty without a reset by the
    // test.
    EXPECT_FALSE(Util::playerActivityClass);
    Engine engine;
    Util::showToast("two");
    engine.Step(1 / 60.0f);
    EXPECT_EQ(Bridge(engine).toasts().shown()->text, "two");
}

}  // namespace
}  // namespace pf::device
