#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf::device {

// What the player is told when a share finds no picture to hand over.
inline constexpr const char* kCaptureFailedMessage =
    "The picture could not be saved, so there is nothing to share.";

// Shares a picture with a text through the platform's share sheet: the screen captured to a PNG
// in the app's data folder, then a send intent carrying the file and the text, handed to the
// system's chooser through the Java bridge.
class NativeShare : public Component {
public:
    static inline Ref<NativeShare> instane;
    static void ResetStatics() { instane.reset(); }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    std::string ScreenshotName = "screenshot.png";
    // How long (real seconds) a share waits for its capture. A capture that cannot be written
    // (a full or read-only data folder) would otherwise keep the share waiting unseen until the
    // scene ends; after this the player is told and the share is given up.
    float captureWaitSeconds = 5;

    void Awake() override;
    void OnDestroy() override;

    // Captures the screen and shares it with `text`, with an empty chooser title.
    void ShareScreenshotWithText(const std::string& text);
    // Starts the chooser for the PNG at `imagePath` and `shareText`; `url` is not used.
    void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
               const std::string& subject);
};

// The same share for the other mobile platform's builds: the same operations and behaviour.
class IOSNativeShare : public Component {
public:
    std::string ScreenshotName = "screenshot.png";
    float captureWaitSeconds = 5;

    void ShareScreenshotWithText(const std::string& text);
    void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
               const std::string& subject);
};

namespace detail {
// The share's steps, one implementation for both components.
void ShareThroughChooser(const std::string& shareText, const std::string& imagePath,
                         const std::string& subject);
// Deletes the old capture, asks for a new one and answers the routine that shares it once it is
// written, or tells the player when it is not written within `waitSeconds`.
Routine CaptureAndShare(std::string path, std::string text, float waitSeconds);
std::string PrepareCapture(const std::string& screenshotName);
}  // namespace detail

}  // namespace pf::device
