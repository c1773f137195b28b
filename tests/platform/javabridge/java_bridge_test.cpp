#include "platform/javabridge/java_bridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/inspector.h"
#include "platform/javabridge/desktop_classes.h"
#include "platform/javabridge/java_bridge_system.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace pf::java {
namespace {

constexpr float kFrame = 1 / 60.0f;

// Every use makes a fresh dump, and a dump reports just the Java calls since the last one, so a
// test that needs several entries keeps the returned value instead of asking again.
nlohmann::json DeviceSection(Engine& engine) {
    return engine.GetSystem<Inspector>().Dump()["device"];
}

// The record is what the headless dump and the tests read: every call in order, with its
// arguments and the object it was made on, answered or not; code written for the phone meets
// a missing class or method as null and goes on.
TEST(JavaBridge, RecordsEveryCallAndAnswersNullForWhatTheDesktopLacks) {
    Engine engine;
    LogCapture log;
    JavaBridge& bridge = CurrentBridge();
    const JavaClass intentClass("android.content.Intent");
    const JavaObject intent = intentClass.New().AsObject();
    ASSERT_TRUE(intent);
    // The argument is evaluated first, so the record holds the getStatic at index 1 and setAction
    // at 2.
    intent.Call("setAction", {intentClass.GetStatic("ACTION_SEND")});
    intent.Call("putExtra", {"count", std::int32_t{3}});
    intent.Call("putExtra", {"big", std::int64_t{1} << 40});
    intent.Call("putExtra", {"ratio", 0.5});
    intent.Call("putExtra", {"flag", true});
    EXPECT_EQ(intent.Call("getAction").AsString(), "android.intent.action.SEND");
    // 1 << 40 does not fit 32 bits, so this shows the extra kept its 64-bit type; getStringExtra
    // hands back the stored value without turning it into text.
    EXPECT_EQ(intent.Call("getStringExtra", {"big"}), JavaValue(std::int64_t{1} << 40));

    EXPECT_TRUE(JavaClass("com.example.Missing").New().isNull());
    EXPECT_TRUE(JavaClass("com.example.Missing").CallStatic("go", {nullptr}).isNull());
    EXPECT_TRUE(intentClass.GetStatic("NO_SUCH_FIELD").isNull());
    EXPECT_TRUE(intent.Call("noSuchMethod").isNull());
    EXPECT_TRUE(JavaObject{}.Call("toString").isNull()) << "a call on null";
    // One warning for each of the five null answers above: two on the missing class, then the
    // field, the method and the null object.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);

    const nlohmann::json calls = DeviceSection(engine)["javaCalls"];
    // One new, one getStatic, setAction, four putExtra and two getters make nine; the five
    // unanswered calls are recorded too. Making a JavaClass handle is not a call and leaves no
    // entry.
    ASSERT_EQ(calls.size(), 14u);
    const nlohmann::json on = {{"object", intent.id}, {"class", "android.content.Intent"}};
    EXPECT_EQ(calls[0], (nlohmann::json{{"kind", "new"},
                                        {"class", "android.content.Intent"},
                                        {"member", "<init>"},
                                        {"args", nlohmann::json::array()},
                                        {"on", nullptr}}));
    EXPECT_EQ(calls[1]["kind"], "getStatic");
    EXPECT_EQ(calls[1]["member"], "ACTION_SEND");
    EXPECT_EQ(calls[2]["member"], "setAction");
    EXPECT_EQ(calls[2]["args"], nlohmann::json::array({"android.intent.action.SEND"}));
    EXPECT_EQ(calls[2]["on"], on);
    EXPECT_EQ(calls[4]["args"], nlohmann::json::array({"big", std::int64_t{1} << 40}));
    EXPECT_EQ(calls[10]["args"], nlohmann::json::array({nullptr}));
    EXPECT_EQ(calls[13]["on"], nullptr);
    EXPECT_EQ(DeviceSection(engine)["javaCalls"], nlohmann::json::array())
        << "each dump lists the calls since the one before";
    EXPECT_EQ(bridge.calls().size(), 14u) << "tests still read the whole record";
}

// Other code adds the desktop's side of its own Java classes, and fields of its own to the
// section.
TEST(JavaBridge, OtherCodeAddsClassesAndDumpFields) {
    Engine engine;
    auto& system = engine.GetSystem<JavaBridgeSystem>();
    int shown = 0;
    JavaBridge::DesktopClass helper;
    helper.staticMethods["showAd"] = [&shown](JavaBridge&, const JavaArgs& args) {
        shown += args.at(0).AsInt().value_or(0);
        return JavaValue(true);
    };
    system.bridge().RegisterClass("com.example.ads.Helper", helper);
    EXPECT_EQ(JavaClass("com.example.ads.Helper").CallStatic("showAd", {std::int32_t{2}}),
              JavaValue(true));
    EXPECT_EQ(shown, 2);

    {
        JavaBridgeSystem::DumpField gold = system.AddDumpField("gold", [] { return 7; });
        EXPECT_EQ(DeviceSection(engine)["gold"], 7);
        // After the move the field must survive under its new handle. At the closing brace moved
        // is destroyed first, then the moved-from gold, and the field is gone.
        JavaBridgeSystem::DumpField moved = std::move(gold);
        EXPECT_EQ(DeviceSection(engine)["gold"], 7);
    }
    EXPECT_FALSE(DeviceSection(engine).contains("gold")) << "the field goes with its handle";
}

// The interface thread's stand-in runs posted work at the next frame's start, after the call
// that posted it returned; toasts go up one after another, each for its duration in real time.
TEST(JavaBridge, ToastsShowOneAfterAnotherForTheirDuration) {
    Engine engine;
    engine.RegisterScene("Other", 1, [](Engine& e) { e.CreateObject("Thing"); });
    auto& system = engine.GetSystem<JavaBridgeSystem>();
    const JavaObject activity =
        JavaClass(kPlayerActivityClass).GetStatic("currentActivity").AsObject();
    const JavaValue context = activity.Call("getApplicationContext");
    const JavaClass toastClass("android.widget.Toast");
    auto showToast = [&](const std::string& text, const char* length) {
        // text and length are copied because the proxy runs in a later step, after showToast has
        // returned; the other captures live as long as the test body.
        const JavaObject runnable = system.bridge().NewProxy(
            "java.lang.Runnable", [&, text, length](const std::string&, const JavaArgs&) {
                const JavaValue message = JavaClass("java.lang.String").New({text});
                toastClass.CallStatic("makeText", {context, message, toastClass.GetStatic(length)})
                    .AsObject()
                    .Call("show");
                return JavaValue();
            });
        activity.Call("runOnUiThread", {runnable});
    };
    showToast("first", "LENGTH_SHORT");
    showToast("", "LENGTH_LONG");
    showToast("third", "LENGTH_SHORT");
    EXPECT_FALSE(system.toasts().shown()) << "nothing before the interface thread ran";
    engine.SetTimeScale(0);  // a paused game does not hold a toast up
    // One step runs all three posted runnables: the first toast goes up and the other two queue.
    engine.Step(kFrame);
    ASSERT_TRUE(system.toasts().shown());
    EXPECT_EQ(system.toasts().shown()->text, "first");
    EXPECT_EQ(system.toasts().waiting(), 2u);
    GameObject* view = engine.FindActive("Toast");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform()->Find("Band/Text")->gameObject()->GetComponent<ui::Text>()->text(),
              "first");
    const nlohmann::json shown = DeviceSection(engine)["toasts"];
    ASSERT_EQ(shown.size(), 1u);
    // A short toast lasts 2 s, and the frame that puts it up takes nothing off.
    EXPECT_NEAR(shown[0]["secondsLeft"].get<double>(), 2.0, 1e-6);

    engine.LoadSceneNow("Other");
    auto stepSeconds = [&](double seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a product just under 114 for 1.9 s
        // would not lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Step(kFrame);
    };
    // Counted from the first toast's start: 1.9 s is inside its 2 s, 2.1 s is 0.1 s into the
    // second, 5.4 s is just short of that one's end at 5.5 s, 5.7 s is in the third, and 7.8 s is
    // past the third's end at 7.5 s.
    stepSeconds(1.9);
    EXPECT_EQ(system.toasts().shown()->text, "first") << "kept over a scene load";
    stepSeconds(0.2);
    EXPECT_EQ(system.toasts().shown()->text, "") << "an empty text is an empty toast";
    stepSeconds(3.3);
    EXPECT_EQ(system.toasts().shown()->text, "") << "a long toast stays 3.5 s";
    stepSeconds(0.3);
    EXPECT_EQ(system.toasts().shown()->text, "third");
    stepSeconds(2.1);
    EXPECT_FALSE(system.toasts().shown());
    EXPECT_EQ(engine.FindActive("Toast"), nullptr);
}

// A chooser of a send intent is carried out by opening the picture with the desktop's opener,
// and only a file of the app's data folder is opened.
TEST(JavaBridge, ChooserOfASendIntentOpensOnlyAFileOfTheDataFolder) {
    Engine engine;
    LogCapture log;
    auto& system = engine.GetSystem<JavaBridgeSystem>();
    const std::string picture = engine.persistentDataPath() + "/shot.png";
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is shared.
    std::ofstream(picture) << "png";
    // A real file too, so its place is the reason it is refused, not its absence.
    const auto outside = std::filesystem::temp_directory_path() / "pf-bridge-outside.png";
    std::ofstream(outside) << "png";

    auto share = [&](const std::string& path) {
        const JavaClass intentClass("android.content.Intent");
        const JavaObject intent = intentClass.New().AsObject();
        intent.Call("setAction", {intentClass.GetStatic("ACTION_SEND")});
        const JavaValue uri = JavaClass("android.net.Uri").CallStatic("parse", {"file://" + path});
        intent.Call("putExtra", {intentClass.GetStatic("EXTRA_STREAM"), uri});
        intent.Call("setType", {"image/png"});
        intent.Call("putExtra", {intentClass.GetStatic("EXTRA_TEXT"), "look"});
        const JavaObject activity =
            JavaClass(kPlayerActivityClass).GetStatic("currentActivity").AsObject();
        // The share is carried out inside startActivity, with no frame stepped, so lastShare can
        // be read straight after.
        activity.Call("startActivity", {intentClass.CallStatic("createChooser", {intent, ""})});
        return system.lastShare().value();
    };
    JavaBridgeSystem::Share done = share(picture);
    EXPECT_TRUE(done.opened);
    EXPECT_EQ(done.file, picture);
    EXPECT_EQ(done.text, "look");
    EXPECT_EQ(done.type, "image/png");
    EXPECT_EQ(done.title, "");
    EXPECT_EQ(engine.GetSystem<LinkOpener>().opened(),
              std::vector<std::string>{"file://" + picture});

    EXPECT_FALSE(share(outside.string()).opened);
    EXPECT_EQ(engine.GetSystem<LinkOpener>().opened().size(), 1u);
    EXPECT_EQ(DeviceSection(engine)["share"]["opened"], false);
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace pf::java
