#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf::device {

// Captures a square of the screen into a picture for the result panel's thumbnail. The picture
// is a sprite of the engine's registry; `screenshot` names it, empty until a capture ran.
class ScreenshotHandler : public Component {
public:
    static inline Ref<ScreenshotHandler> instance;
    static void ResetStatics() { instance.reset(); }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // The sprite the capture defines.
    static constexpr const char* kSpriteName = "device/screenshot";
    // The square read, in screen pixels from the bottom-left corner.
    static constexpr int kX = 32, kY = 165, kSize = 285;

    std::string screenshot;
    int width = 0;
    int height = 0;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance.reset();
    }

    // Waits for the frame to be drawn, then reads the square into a picture of the screen's size
    // at its bottom-left corner and stores it in `screenshot`.
    Routine grabScreenshot();
};

}  // namespace pf::device
