#include "device/native_share.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "device/device_fixture.h"
#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/javabridge/desktop_classes.h"
#include "platform/log/log.h"

namespace pf::device {
namespace {

namespace fs = std::filesystem;
using testing::Bridge;
using testing::CallLines;
using testing::StepSeconds;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ShareScene {
    Engine engine;
    NativeShare* share = nullptr;
    std::string path;

    ShareScene() {
        share = engine.CreateObject("Share")->AddComponent<NativeShare>();
        path = engine.persistentDataPath() + "/screenshot.png";
        engine.StepFrames(1);
    }
};

// The share hands the chooser a send intent with the picture as its stream, the text as its
// text and the type "image/png", under an empty title, in the platform's order of calls.
TEST(NativeShare, SharesTheCaptureThroughTheChooser) {
    ShareScene s;
    EXPECT_EQ(NativeShare::instane.get(), s.share);
    s.share->ShareScreenshotWithText("my score");
    StepSeconds(s.engine, 0.2);

    const auto& last = Bridge(s.engine).lastShare();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->file, s.path);
    EXPECT_EQ(last->uri, "file://" + s.path);
    EXPECT_EQ(last->text, "my score");
    EXPECT_EQ(last->type, "image/png");
    EXPECT_EQ(last->title, "");
    EXPECT_TRUE(last->opened);
    EXPECT_EQ(ReadFile(s.path).substr(1, 3), "PNG");
    EXPECT_EQ(s.engine.GetSystem<LinkOpener>().opened(),
              std::vector<std::string>{"file://" + s.path});

    const std::string intent = "android.content.Intent";
    const std::vector<std::string> expected = {
        "new " + intent + ".<init>",
        "getStatic " + intent + ".ACTION_SEND",
        "call " + intent + ".setAction",
        "callStatic android.net.Uri.parse",
        "getStatic " + intent + ".EXTRA_STREAM",
        "call " + intent + ".putExtra",
        "call " + intent + ".setType",
        "getStatic " + intent + ".EXTRA_TEXT",
        "call " + intent + ".putExtra",
        std::string("getStatic ") + java::kPlayerActivityClass + ".currentActivity",
        "callStatic " + intent + ".createChooser",
        std::string("call ") + java::kPlayerActivityClass + ".startActivity",
    };
    EXPECT_EQ(CallLines(s.engine), expected);
    const auto& calls = Bridge(s.engine).bridge().calls();
    EXPECT_EQ(calls[3].args, nlohmann::json::array({"file://" + s.path}));
    EXPECT_EQ(calls[5].args[0], "android.intent.extra.STREAM");
    EXPECT_EQ(calls[5].args[1]["class"], "android.net.Uri");
    EXPECT_EQ(calls[6].args, nlohmann::json::array({"image/png"}));
    EXPECT_EQ(calls[8].args, nlohmann::json::array({"android.intent.extra.TEXT", "my score"}));
    EXPECT_EQ(calls[10].args[1], "");
}

// Each share captures anew: the old picture is gone before the new capture is asked for, so a
// share never hands over the last one.
TEST(NativeShare, EachShareReplacesTheOldCapture) {
    ShareScene s;
    std::ofstream(s.path) << "old picture";
    s.share->ShareScreenshotWithText("first");
    EXPECT_FALSE(fs::exists(s.path)) << "deleted at once";
    EXPECT_FALSE(Bridge(s.engine).lastShare()) << "nothing shared before the capture exists";
    StepSeconds(s.engine, 0.2);
    const std::string first = ReadFile(s.path);
    EXPECT_NE(first, "old picture");
    ASSERT_TRUE(Bridge(s.engine).lastShare());

    s.share->ShareScreenshotWithText("second");
    EXPECT_FALSE(fs::exists(s.path));
    StepSeconds(s.engine, 0.2);
    EXPECT_EQ(Bridge(s.engine).lastShare()->text, "second");
    EXPECT_EQ(s.engine.GetSystem<LinkOpener>().opened().size(), 2u);
}

// A capture that cannot be written leaves no share waiting unseen: after its bounded wait the
// player is told, nothing reaches the chooser, and the app goes on.
TEST(NativeShare, ACaptureThatCannotBeWrittenTellsThePlayer) {
    ShareScene s;
    LogCapture log;
    // A folder in the picture's place: the capture is never written over it.
    fs::create_directories(s.path + "/in-the-way");
    s.share->ShareScreenshotWithText("lost");
    StepSeconds(s.engine, 4.9);
    EXPECT_FALSE(Bridge(s.engine).toasts().shown());
    StepSeconds(s.engine, 0.3);
    ASSERT_TRUE(Bridge(s.engine).toasts().shown());
    EXPECT_EQ(Bridge(s.engine).toasts().shown()->text, kCaptureFailedMessage);
    EXPECT_FALSE(Bridge(s.engine).lastShare());
    EXPECT_TRUE(fs::is_directory(s.path)) << "a folder is never deleted";
    EXPECT_TRUE(s.engine.GetSystem<LinkOpener>().opened().empty());
    StepSeconds(s.engine, 3);
    EXPECT_FALSE(Bridge(s.engine).toasts().shown());
    EXPECT_GE(log.Count(LogLevel::Warning), 1);
}

// The share's wait ends with its component: a scene change leaves nothing behind.
TEST(NativeShare, TheWaitEndsWithTheComponent) {
    ShareScene s;
    fs::create_directories(s.path + "/in-the-way");
    s.share->ShareScreenshotWithText("gone");
    s.engine.StepFrames(2);
    Destroy(s.share->gameObject());
    StepSeconds(s.engine, 6);
    EXPECT_FALSE(Bridge(s.engine).toasts().shown());
    EXPECT_EQ(NativeShare::instane.get(), nullptr);
}

}  // namespace
}  // namespace pf::device
