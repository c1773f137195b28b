/*
 * Runs the screenshot coroutine in a 540 by 960 engine and compares the picture it registers with
 * pixels the test reads from the screen itself. The handler gives back only a sprite name, so the
 * test looks that name up in the sprite registry to reach the image. No frame is stepped after the
 * capture, so both readings come from the same drawn frame.
 */
#include "device/screenshot_handler.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf::device {
namespace {

// The thumbnail's capture is the square at (32, 165) of the drawn frame, at the bottom-left
// corner of an opaque picture of the screen's size.
TEST(ScreenshotHandler, CapturesTheSquareIntoAScreenSizedSprite) {
    EngineConfig config;
    config.screenWidth = 540;
    config.screenHeight = 960;
    Engine engine(config);
    GameObject* canvas = ui::CreateCanvas(engine, "Canvas");
    // Something to see in the square: a red block over its lower half.
    ui::AddImage(canvas->transform(), "Block", ui::Layout::At({0, 0}, {600, 600}, {0, 0}), "white",
                 Color::Hex(0xff0000));
    auto* handler = engine.CreateObject("Shot")->AddComponent<ScreenshotHandler>();
    EXPECT_EQ(ScreenshotHandler::instance.get(), handler);
    engine.StepFrames(1);
    EXPECT_TRUE(handler->screenshot.empty());
    handler->StartCoroutine(handler->grabScreenshot());
    EXPECT_TRUE(handler->screenshot.empty()) << "waits for the frame's end";
    engine.StepFrames(1);
    ASSERT_EQ(handler->screenshot, ScreenshotHandler::kSpriteName);

    const std::optional<Image> square =
        engine.GetSystem<ScreenCapture>().ReadPixels(Rect{32, 165, 285, 285});
    ASSERT_TRUE(square.has_value());
    auto sprite = engine.GetSystem<SpriteRegistry>().Find(handler->screenshot);
    ASSERT_TRUE(sprite && sprite->image != nullptr);
    const Image& texture = *sprite->image;
    ASSERT_EQ(texture.width, 540);
    ASSERT_EQ(texture.height, 960);
    auto at = [](const Image& image, int x, int yFromBottom) {
        // Rows are stored top first at four bytes a pixel, so the height is turned round: (0, 0)
        // in the texture is row 959, byte 959 * 540 * 4 = 2071440.
        const size_t i =
            (static_cast<size_t>(image.height - 1 - yFromBottom) * image.width + x) * 4;
        return std::vector<std::uint8_t>(image.pixels.begin() + i, image.pixels.begin() + i + 4);
    };
    // The square is 285 wide and high, so 284 is its last column and row.
    for (auto [x, y] : {std::pair{0, 0}, {284, 0}, {0, 284}, {140, 140}, {284, 284}}) {
        std::vector<std::uint8_t> expected = at(*square, x, y);
        // The sprite must be opaque whatever alpha the screen held.
        expected[3] = 255;
        EXPECT_EQ(at(texture, x, y), expected) << x << "," << y;
    }
    EXPECT_EQ(at(texture, 400, 600), (std::vector<std::uint8_t>{0, 0, 0, 255}))
        << "outside the square: opaque black";
}

}  // namespace
}  // namespace pf::device
