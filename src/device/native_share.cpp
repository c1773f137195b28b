#include "device/native_share.h"

#include <filesystem>

#include "device/util.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/javabridge/desktop_classes.h"
#include "platform/javabridge/java_bridge.h"
#include "platform/log/log.h"
#include "platform/render/screen_capture.h"

namespace pf::device {
namespace detail {
namespace {

// The capture counts only as a regular file: a folder or a FIFO standing at the path is not
// one, and neither is a half-written file (the capture is renamed into place whole).
bool CaptureWritten(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular;
}

}  // namespace

std::string PrepareCapture(const std::string& screenshotName) {
    const std::string path = Application::persistentDataPath() + "/" + screenshotName;
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    // Only the old picture (or a link standing in its place) goes; never a folder.
    if (type == std::filesystem::file_type::regular ||
        type == std::filesystem::file_type::symlink) {
        std::filesystem::remove(path, ec);
        if (ec) Log::Warning("could not delete the old capture " + path + ": " + ec.message());
    }
    Engine::current().GetSystem<ScreenCapture>().CaptureScreenshot(screenshotName);
    return path;
}

Routine CaptureAndShare(std::string path, std::string text, float waitSeconds) {
    const double giveUpAt = Engine::current().unscaledTime() + waitSeconds;
    while (!CaptureWritten(path)) {
        if (Engine::current().unscaledTime() >= giveUpAt) {
            Log::Warning("share: no capture at " + path + " after " + std::to_string(waitSeconds) +
                         " s; the share is given up");
            Util::showToast(kCaptureFailedMessage);
            co_return;
        }
        co_await WaitForSeconds{0.05f};
    }
    ShareThroughChooser(text, path, "");
}

void ShareThroughChooser(const std::string& shareText, const std::string& imagePath,
                         const std::string& subject) {
    using java::JavaClass;
    using java::JavaObject;
    using java::JavaValue;
    const JavaClass intentClass("android.content.Intent");
    const JavaObject intentObject = intentClass.New().AsObject();
    intentObject.Call("setAction", {intentClass.GetStatic("ACTION_SEND")});
    const JavaClass uriClass("android.net.Uri");
    // A file URI: the desktop opens it, and the intent keeps its action, type and extras
    // whatever form a platform needs for the stream.
    const JavaValue uriObject = uriClass.CallStatic("parse", {"file://" + imagePath});
    intentObject.Call("putExtra", {intentClass.GetStatic("EXTRA_STREAM"), uriObject});
    intentObject.Call("setType", {"image/png"});
    intentObject.Call("putExtra", {intentClass.GetStatic("EXTRA_TEXT"), shareText});
    const JavaClass unity(java::kPlayerActivityClass);
    const JavaObject currentActivity = unity.GetStatic("currentActivity").AsObject();
    const JavaValue jChooser = intentClass.CallStatic("createChooser", {intentObject, subject});
    currentActivity.Call("startActivity", {jChooser});
}

}  // namespace detail

void NativeShare::Awake() {
    instane = this;
}

void NativeShare::OnDestroy() {
    if (instane.get() == this) instane.reset();
}

void NativeShare::ShareScreenshotWithText(const std::string& text) {
    const std::string path = detail::PrepareCapture(ScreenshotName);
    StartCoroutine(detail::CaptureAndShare(path, text, captureWaitSeconds));
}

void NativeShare::Share(const std::string& shareText, const std::string& imagePath,
                        const std::string& /*url*/, const std::string& subject) {
    detail::ShareThroughChooser(shareText, imagePath, subject);
}

void IOSNativeShare::ShareScreenshotWithText(const std::string& text) {
    const std::string path = detail::PrepareCapture(ScreenshotName);
    StartCoroutine(detail::CaptureAndShare(path, text, captureWaitSeconds));
}

void IOSNativeShare::Share(const std::string& shareText, const std::string& imagePath,
                           const std::string& /*url*/, const std::string& subject) {
    detail::ShareThroughChooser(shareText, imagePath, subject);
}

}  // namespace pf::device
