#include "device/screenshot_handler.h"

#include <algorithm>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_registry.h"

namespace pf::device {

Routine ScreenshotHandler::grabScreenshot() {
    co_await WaitForEndOfFrame{};
    Engine& engine = gameObject()->engine();
    const std::optional<Image> square =
        engine.GetSystem<ScreenCapture>().ReadPixels(Rect{kX, kY, kSize, kSize});
    if (!square) {
        Log::Warning("screenshot: the screen could not be read");
        co_return;
    }
    // A picture of the screen's size, opaque black (the texture has no alpha), with the square
    // at its bottom-left corner; the picture's rows run from the top.
    Image texture(engine.screenWidth(), engine.screenHeight());
    for (size_t i = 3; i < texture.pixels.size(); i += 4) texture.pixels[i] = 255;
    const int rows = std::min(square->height, texture.height);
    const int columns = std::min(square->width, texture.width);
    for (int row = 0; row < rows; ++row) {
        const int from = square->height - 1 - row;  // counted from the bottom
        const int to = texture.height - 1 - row;
        for (int x = 0; x < columns; ++x) {
            const std::uint8_t* src = &square->pixels[(from * square->width + x) * 4];
            std::uint8_t* dst = &texture.pixels[(to * texture.width + x) * 4];
            std::memcpy(dst, src, 3);
            dst[3] = 255;
        }
    }
    engine.GetSystem<SpriteRegistry>().DefineImage(kSpriteName, std::move(texture));
    screenshot = kSpriteName;
}

}  // namespace pf::device
