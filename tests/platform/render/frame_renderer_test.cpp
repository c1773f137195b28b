/*
 * Builds small scenes in an engine, renders them and compares single pixels with colours worked
 * out by hand from the layout. The fixture sets up a camera and three plain pictures; a test adds
 * sprites or canvas elements, captures the frame as an image and reads it with y counted upwards.
 * Tests of the output's scale and of the frame digest instead run a FrameRenderer on an SDL
 * software renderer whose surface they can inspect. Those must flush the SDL renderer before
 * reading pixels and drop the FrameRenderer before destroying it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf {
namespace {

using Rgba = Image::Rgba;

// A small screen whose camera shows 10 x 20 world units: 20 pixels per unit.
class DrawTest : public ::testing::Test {
protected:
    DrawTest() : engine_(EngineConfig{.screenWidth = 200, .screenHeight = 400}) {
        GameObject* cam = engine_.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera_ = cam->AddComponent<Camera>();
        // This is half the visible height: 20 units over 400 pixels gives 20 pixels per unit, and
        // 200 / 20 = 10 units across. World (x, y) therefore lands on pixel (100 + 20x, 200 +
        // 20y), from which the pixel positions in the tests follow.
        camera_->orthographicSize = 10;
        camera_->backgroundColor = Color::Hex(0x102030);
        SpriteRegistry& sprites = engine_.GetSystem<SpriteRegistry>();
        sprites.DefineImage("red", Solid(0xff0000));
        sprites.DefineImage("green", Solid(0x00ff00));
        sprites.DefineImage("blue", Solid(0x0000ff));
    }

    // Takes a colour as 0xRRGGBB; each cast keeps the low 8 bits of the shifted value, so 0xff8000
    // becomes 255, 128, 0, fully opaque.
    static Image Solid(unsigned rgb, int size = 10) {
        Image image(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                image.Set(
                    x, y,
                    {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb), 255});
            }
        }
        return image;
    }

    // The size is in world units, whatever the picture's own size. The default 2 units are 40
    // pixels, so a sprite at (0, 0) covers x 80..120 and y 180..220.
    SpriteRenderer* Sprite(const std::string& sprite, Vector2 at, int order, float size = 2) {
        GameObject* go = engine_.CreateObject(sprite);
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* s = go->AddComponent<SpriteRenderer>();
        s->sprite = sprite;
        s->sortingOrder = order;
        s->size = {size, size};
        return s;
    }

    // The frame as drawn, looked at with y upwards like screen positions.
    Image Frame() {
        // ASSERT macros can't be used in a function that returns a value, so a failed capture is
        // recorded here and an empty image is returned.
        std::optional<Image> image = engine_.GetSystem<ScreenCapture>().CaptureScreenshotAsImage();
        EXPECT_TRUE(image.has_value());
        return image.value_or(Image{});
    }
    // Image rows run from the top down: with a height of 400, y 0 is row 399 and y 399 is row 0.
    static Rgba At(const Image& frame, int x, int y) { return frame.At(x, frame.height - 1 - y); }

    Engine engine_;
    // Points to a component created through the engine, so it is usable just as long as engine_
    // lives.
    Camera* camera_;
};

TEST_F(DrawTest, EmptySceneIsTheCameraBackgroundAtTheScreenSize) {
    const Image frame = Frame();
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 400);
    EXPECT_EQ(At(frame, 0, 0), (Rgba{0x10, 0x20, 0x30, 255}));
    // The corner opposite to the first one, so the background is seen to reach across the whole
    // output.
    EXPECT_EQ(At(frame, 199, 399), (Rgba{0x10, 0x20, 0x30, 255}));
}

TEST_F(DrawTest, SpritesDrawBySortingOrderThenByCreationOrder) {
    // Created first but ordered above: drawn last.
    Sprite("red", {0, 0}, 5);
    Sprite("green", {0.5f, 0}, 0);
    Sprite("blue", {1, 0}, 0);  // same order as green, made later: over it
    const Image frame = Frame();
    // Screen centre (100, 200); the red square spans x 80..120, green 90..130, blue 100..140.
    EXPECT_EQ(At(frame, 110, 200), (Rgba{255, 0, 0, 255}));
    // Pixel 125 lies past red's right edge at 120 but inside both green and blue, which makes it
    // the one that tests the tie between equal orders.
    EXPECT_EQ(At(frame, 125, 200), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(frame, 135, 200), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(frame, 85, 200), (Rgba{255, 0, 0, 255}));
    // Blue ends at 140, so this is bare background.
    EXPECT_EQ(At(frame, 145, 200), (Rgba{0x10, 0x20, 0x30, 255}));
}

TEST_F(DrawTest, CanvasDrawsOverTheWorldInHierarchyOrderWithAlphaAndGroups) {
    // At 20 units the sprite is 400 pixels each way and fills the screen. Its order of 100 shows
    // that a sorting order does not lift a world sprite above the canvas.
    Sprite("red", {0, 0}, 100, 20);
    GameObject* canvas = ui::CreateCanvas(engine_, "Canvas");
    // 1080 x 1920 reference on 200 x 400: about 0.185 pixels per unit.
    ui::AddImage(canvas->transform(), "Back", ui::Layout::Stretch(), "", Color::Hex(0x00ff00));
    // The group's alpha is set on the parent, and the image under it has an opaque colour, so any
    // fading seen in the child came down from the group.
    GameObject* faded = ui::AddElement(canvas->transform(), "Faded", ui::Layout::Stretch());
    faded->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    // 540 of the 1080 reference units is the left half, pixels 0..100. Pixel 50 therefore shows
    // the mix and pixel 150 the green alone.
    ui::AddImage(faded->transform(), "Half", ui::Layout::At({0, 0}, {540, 1920}), "",
                 Color::Hex(0x0000ff));
    const Image frame = Frame();
    EXPECT_EQ(At(frame, 150, 200), (Rgba{0, 255, 0, 255}));
    const Rgba blended = At(frame, 50, 200);
    // Half blue over full green gives about 128 of each, with 2 allowed for rounding. Red stays 0
    // because the green image beneath is opaque and hides the sprite.
    EXPECT_NEAR(blended.g, 128, 2);
    EXPECT_NEAR(blended.b, 128, 2);
    EXPECT_EQ(blended.r, 0);
}

struct FillCase {
    const char* name;
    ui::Image::FillMethod method;
    int origin;
    float amount;
    // One point that must show the image and one that must show the background, for the same fill.
    Vector2 inside;  // fractions of the image's rectangle, y upwards
    Vector2 outside;
};

// DrawTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FillTest : public DrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, ShowsTheFilledPartOnly) {
    const FillCase& c = GetParam();
    GameObject* canvas = ui::CreateCanvas(engine_, "Canvas");
    // 1080 units across 200 pixels: the image is 200 x 200 pixels at the screen's bottom.
    ui::Image* image =
        ui::AddImage(canvas->transform(), "Fill", ui::Layout::At({0, 0}, {1080, 1080}), "white",
                     Color::Hex(0xffffff));
    image->type = ui::Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    const Image frame = Frame();
    // Turns a fraction into a pixel of the 200 x 200 image in the corner: for "left third" the
    // fill ends at 0.3 x 200 = 60, so 0.2 gives pixel 40 inside and 0.4 gives pixel 80 outside.
    auto pixel = [&](Vector2 f) {
        return At(frame, static_cast<int>(f.x * 200), static_cast<int>(f.y * 200));
    };
    EXPECT_EQ(pixel(c.inside), (Rgba{255, 255, 255, 255})) << c.name;
    EXPECT_EQ(pixel(c.outside), (Rgba{0x10, 0x20, 0x30, 255})) << c.name;
}

using Fill = ui::Image::FillMethod;
// The radial fills run clockwise from their origin. From the bottom, three quarters cover
// bottom-left, top-left and top-right, which leaves (0.8, 0.3) in the bottom-right clear. From the
// top, one quarter covers the top-right, so (0.8, 0.7) is filled and (0.2, 0.7) is not.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(FillCase{"left third",
                               Fill::Horizontal,
                               ui::Image::kOriginLeft,
                               0.3f,
                               {0.2f, 0.5f},
                               {0.4f, 0.5f}},
                      FillCase{"right third",
                               Fill::Horizontal,
                               ui::Image::kOriginRight,
                               0.3f,
                               {0.8f, 0.5f},
                               {0.6f, 0.5f}},
                      FillCase{"bottom quarter",
                               Fill::Vertical,
                               ui::Image::kOriginBottom,
                               0.25f,
                               {0.5f, 0.1f},
                               {0.5f, 0.4f}},
                      FillCase{"top quarter",
                               Fill::Vertical,
                               ui::Image::kOriginTop,
                               0.25f,
                               {0.5f, 0.9f},
                               {0.5f, 0.6f}},
                      // From the bottom, clockwise: a quarter covers the bottom-left quadrant.
                      FillCase{"radial quarter",
                               Fill::Radial360,
                               ui::Image::kRadialBottom,
                               0.25f,
                               {0.2f, 0.3f},
                               {0.8f, 0.3f}},
                      FillCase{"radial three quarters",
                               Fill::Radial360,
                               ui::Image::kRadialBottom,
                               0.75f,
                               {0.8f, 0.8f},
                               {0.8f, 0.3f}},
                      FillCase{"radial from the top",
                               Fill::Radial360,
                               ui::Image::kRadialTop,
                               0.25f,
                               {0.8f, 0.7f},
                               {0.2f, 0.7f}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "left
        // third" becomes "left_third". The names must also differ from one another.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST_F(DrawTest, EmptyFillDrawsNothing) {
    GameObject* canvas = ui::CreateCanvas(engine_, "Canvas");
    ui::Image* image = ui::AddImage(canvas->transform(), "Fill", ui::Layout::Stretch(), "white");
    image->type = ui::Image::Type::Filled;
    // The image stretches over the whole canvas, so an amount of 0 taken as "not filled at all"
    // would turn the centre white.
    image->SetFillAmount(0);
    const Image frame = Frame();
    EXPECT_EQ(At(frame, 100, 200), (Rgba{0x10, 0x20, 0x30, 255}));
}

TEST_F(DrawTest, RectMaskClipsWhatLiesOutsideIt) {
    GameObject* canvas = ui::CreateCanvas(engine_, "Canvas");
    GameObject* view =
        ui::AddElement(canvas->transform(), "View", ui::Layout::At({0, 0}, {540, 540}));
    // The view is 540 units, or 100 pixels square, in the bottom-left corner. Its child is about
    // 555 pixels wide around the view's centre and would cover pixel (150, 150) too if the mask
    // did not cut it.
    view->AddComponent<ui::RectMask>();
    ui::AddImage(view->transform(), "Big", ui::Layout::Centre({3000, 3000}), "",
                 Color::Hex(0xffffff));
    const Image frame = Frame();
    EXPECT_EQ(At(frame, 50, 50), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(frame, 150, 150), (Rgba{0x10, 0x20, 0x30, 255}));
}

// Drawn again and again, sprites come from cached pictures at their drawn size and tint; a new
// colour or a new picture of the name must show at once.
TEST_F(DrawTest, CachedPicturesFollowColourAndPictureChanges) {
    // White on the left so that the tint shows unmixed, clear on the right so that the background
    // must come through there.
    Image checker(10, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            checker.Set(x, y, x < 5 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0});
    }
    engine_.GetSystem<SpriteRegistry>().DefineImage("half", checker);
    SpriteRenderer* s = Sprite("half", {0, 0}, 0);
    s->SetColor(Color::Hex(0xff0000));
    // Repeated because the first frame has to make the picture, while later ones can use the kept
    // one; both must look the same.
    for (int i = 0; i < 3; ++i) {
        const Image frame = Frame();
        EXPECT_EQ(At(frame, 90, 200), (Rgba{255, 0, 0, 255})) << "frame " << i;
        EXPECT_EQ(At(frame, 110, 200), (Rgba{0x10, 0x20, 0x30, 255})) << "frame " << i;
    }
    s->SetColor(Color::Hex(0x00ff00, 0.5f));
    // Drawn without being looked at, so that the checks are on the second frame after the change,
    // when a picture kept since then can be in use.
    Frame();
    const Image faded = Frame();
    // Half of green over the background's 0x20 green, half of its 0x10 red left.
    EXPECT_NEAR(At(faded, 90, 200).g, 144, 2);
    // Green is 0.5 x 255 + 0.5 x 32 = 143.5 and red 0.5 x 16 = 8, each with some room for
    // rounding.
    EXPECT_NEAR(At(faded, 90, 200).r, 8, 1);
    engine_.GetSystem<SpriteRegistry>().DefineImage("half", Solid(0x0000ff));
    s->SetColor(Color::White());
    Frame();
    const Image replaced = Frame();
    // Pixel 110 was in the clear half of the old picture, so blue here can only come from the new
    // one under the same name.
    EXPECT_EQ(At(replaced, 110, 200), (Rgba{0, 0, 255, 255}));
}

// The left half of a picture white, the right half clear.
Image LeftHalf() {
    // Pixels that are not set stay as the constructor leaves them, and the tests count on those
    // being clear.
    Image image(10, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 5; ++x) image.Set(x, y, {255, 255, 255, 255});
    }
    return image;
}

TEST_F(DrawTest, TurnedAndMirroredSpritesDrawTheirPictureTurnedAndMirrored) {
    engine_.GetSystem<SpriteRegistry>().DefineImage("half", LeftHalf());
    const Rgba white{255, 255, 255, 255}, back{0x10, 0x20, 0x30, 255};
    SpriteRenderer* s = Sprite("half", {0, 0}, 0);
    // A quarter turn counter-clockwise brings the left half to the bottom.
    s->transform()->SetLocalEulerAngles({0, 0, 90});
    Image frame = Frame();
    // The sprite covers y 180..220 around the centre at 200, so 190 is in its lower half and 210
    // in its upper half.
    EXPECT_EQ(At(frame, 100, 190), white);
    EXPECT_EQ(At(frame, 100, 210), back);
    s->transform()->SetLocalEulerAngles({0, 0, 0});
    s->flipX = true;
    frame = Frame();
    // The flip moves the white half to x 100..120, the right of the centre.
    EXPECT_EQ(At(frame, 110, 200), white);
    EXPECT_EQ(At(frame, 90, 200), back);
    // A negative scale mirrors as well; with flipX it mirrors back.
    s->transform()->SetLocalScale({-1, 1, 1});
    frame = Frame();
    EXPECT_EQ(At(frame, 90, 200), white);
}

TEST_F(DrawTest, SlicedImageKeepsItsBordersAtTheirSizeWhileTheMiddleStretches) {
    // A 10-pixel picture: a 3-pixel red frame around blue.
    Image framed = Solid(0xff0000);
    for (int y = 3; y < 7; ++y) {
        for (int x = 3; x < 7; ++x) framed.Set(x, y, {0, 0, 255, 255});
    }
    // 2 pixels per unit: each border is 150 canvas units, about 28 screen pixels here.
    engine_.GetSystem<SpriteRegistry>().DefineImage("framed", framed, {3, 3, 3, 3}, 2);
    GameObject* canvas = ui::CreateCanvas(engine_, "Canvas");
    ui::Image* image =
        ui::AddImage(canvas->transform(), "Panel", ui::Layout::At({0, 0}, {1080, 1080}), "framed");
    // Sliced keeps the corners at their own size and stretches the parts between them. Pixel 40 is
    // then past the border of about 28 pixels and shows the blue middle.
    image->type = ui::Image::Type::Sliced;
    Image frame = Frame();
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(At(frame, 10, 100), red);
    EXPECT_EQ(At(frame, 190, 100), red);
    EXPECT_EQ(At(frame, 100, 10), red);
    EXPECT_EQ(At(frame, 100, 190), red);
    EXPECT_EQ(At(frame, 40, 100), blue);  // stretched plainly, the border would reach 60 pixels
    EXPECT_EQ(At(frame, 100, 100), blue);
    // Stretched as one piece, the border takes 3 of the picture's 10 pixels, 0.3 x 200 = 60 on
    // screen, so pixel 40 goes from blue to red. That shows the pixel really tells the two types
    // apart.
    image->type = ui::Image::Type::Simple;
    frame = Frame();
    EXPECT_EQ(At(frame, 40, 100), red);
}

// The parts of a sliced image end at fractions of a pixel; drawn each from its own rounded
// corner and size they left a column or row of the background between them, seen as lines
// across the hub's buttons and cards whenever they were at such a size or in a pop-up's scale.
TEST_F(DrawTest, SlicedImagePartsMeetWithoutAGapAtFractionalPixels) {
    Image framed = Solid(0xff0000);
    for (int y = 3; y < 7; ++y) {
        for (int x = 3; x < 7; ++x) framed.Set(x, y, {0, 0, 255, 255});
    }
    engine_.GetSystem<SpriteRegistry>().DefineImage("framed", framed, {3, 3, 3, 3}, 2);
    GameObject* canvas = ui::CreateCanvas(engine_, "Canvas");
    // The offset of (7.3, 11.9) units is about 1.4 and 2.2 pixels, and the size about 185.2, so
    // that the edges do not fall on whole pixels.
    ui::Image* image = ui::AddImage(canvas->transform(), "Panel",
                                    ui::Layout::At({0, 0}, {1000, 1000}, {7.3f, 11.9f}), "framed");
    image->type = ui::Image::Type::Sliced;
    // About 185 pixels square from near the bottom-left corner, scaled about its centre.
    const int middleX = 94, middleY = 96;
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, background{16, 32, 48, 255};
    // The panel measures about 185, 172 and 131 pixels at these scales, so its inner seams land on
    // different fractions each time.
    for (const float scale : {1.0f, 0.93f, 0.71f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        image->transform()->SetLocalScale({scale, scale, 1});
        const Image frame = Frame();
        // The walks below start here and go outwards, so they mean nothing unless this pixel is in
        // the middle part.
        ASSERT_EQ(At(frame, middleX, middleY), blue);
        // From the middle to the first background pixel each way: a gap ends the walk early.
        int left = middleX, right = middleX, bottom = middleY, top = middleY;
        while (left > 0 && At(frame, left - 1, middleY) != background) --left;
        while (right < 199 && At(frame, right + 1, middleY) != background) ++right;
        while (bottom > 0 && At(frame, middleX, bottom - 1) != background) --bottom;
        while (top < 399 && At(frame, middleX, top + 1) != background) ++top;
        // A gap between the middle and a border would cost that side its border, about 28 of 185
        // pixels, leaving about 157. The limit of 170 is above that but below the full width, and
        // it shrinks with the scale as both do.
        EXPECT_GT(right - left, 170 * scale) << "a gap at " << left << " or " << right;
        EXPECT_GT(top - bottom, 170 * scale) << "a gap at " << bottom << " or " << top;
        // Every pixel on the way has to be one of the panel's own colours, so a seam that is
        // merely blended with the background is caught as well.
        for (int x = left; x <= right; ++x) {
            const Rgba seen = At(frame, x, middleY);
            EXPECT_TRUE(seen == red || seen == blue) << "x " << x;
        }
    }
}

TEST_F(DrawTest, TextIsDrawnInItsColourWhereItsAlignmentPutsIt) {
    GameObject* canvas = ui::CreateCanvas(engine_, "Canvas");
    ui::Text* label = ui::AddLabel(canvas->transform(), "Label", ui::Layout::Stretch(), "WW", 200,
                                   Color::Hex(0xffff00), ui::TextAnchor::UpperLeft);
    // Counts clearly yellow pixels in a box, x1 and y1 excluded. The thresholds leave out the
    // background (16, 32, 48) and the faint edges of letters.
    auto inked = [](const Image& frame, int x0, int x1, int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgba p = At(frame, x, y);
                if (p.r > 200 && p.g > 200 && p.b < 100) ++count;
            }
        }
        return count;
    };
    for (int pass = 0; pass < 2; ++pass) {  // drawn anew, then from the kept picture
        const Image frame = Frame();
        // The font size of 200 units is about 37 pixels, so both letters fit in the top-left 100 x
        // 100 pixels and the rest must hold no ink.
        EXPECT_GT(inked(frame, 0, 100, 300, 400), 50) << pass;
        EXPECT_EQ(inked(frame, 100, 200, 0, 400), 0) << pass;
        EXPECT_EQ(inked(frame, 0, 200, 0, 300), 0) << pass;
    }
    // The text stays the same, so it is the placing alone that has to follow the new alignment,
    // even after frames that drew the label elsewhere.
    label->alignment = ui::TextAnchor::LowerRight;
    const Image frame = Frame();
    EXPECT_GT(inked(frame, 100, 200, 0, 100), 50);
    EXPECT_EQ(inked(frame, 0, 100, 0, 400), 0);
}

TEST_F(DrawTest, UnknownSpriteIsSkippedWithOneWarning) {
    // Has to exist before the first frame is drawn, or the warning would be logged before anything
    // collects it.
    LogCapture log;
    Sprite("no_such_sprite", {0, 0}, 0);
    Frame();
    // The second frame meets the same unknown name again and must not log it again.
    Frame();
    int warnings = 0;
    for (const LogLine& line : log.Take()) {
        if (line.text.find("no_such_sprite") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(DrawTest, CaptureScreenshotWritesAPngOfTheScreenIntoTheDataFolderAtTheEndOfTheFrame) {
    Sprite("red", {0, 0}, 0);
    ScreenCapture& capture = engine_.GetSystem<ScreenCapture>();
    // This only asks for a screenshot; the file is written when the engine finishes its next step,
    // as the checks before and after Step show.
    capture.CaptureScreenshot("screenshot.png");
    // A name that leads out of the data folder is asked for in the same frame, and must neither
    // create a file nor stop the valid request.
    capture.CaptureScreenshot("../outside.png");
    const std::string path = engine_.persistentDataPath() + "/screenshot.png";
    EXPECT_FALSE(std::ifstream(path).good());
    engine_.Step(1 / 60.0f);
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good());
    // The extra parentheses around the first iterator keep the line from being parsed as the
    // declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::optional<Image> image = DecodeImage(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 200);
    EXPECT_EQ(image->height, 400);
    // The red square covers y 180..220 around the centre, so this pixel is red whether rows are
    // counted from the top or the bottom.
    EXPECT_EQ(image->At(100, 200), (Rgba{255, 0, 0, 255}));
    EXPECT_FALSE(std::ifstream(engine_.persistentDataPath() + "/../outside.png").good());
}

TEST_F(DrawTest, ReadPixelsTakesARectangleFromTheBottomLeft) {
    // A red square at the screen's bottom-left corner: world (-5, -10) is pixel (0, 0).
    Sprite("red", {-4, -9}, 0);
    std::optional<Image> part = engine_.GetSystem<ScreenCapture>().ReadPixels({0, 0, 50, 30});
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ(part->width, 50);
    EXPECT_EQ(part->height, 30);
    // Its top-left pixel is 29 pixels above the bottom: inside the square (0..40).
    EXPECT_EQ(part->At(0, 0), (Rgba{255, 0, 0, 255}));
    // The last row is the screen's bottom row, and column 45 is past the square's right edge at
    // 40.
    EXPECT_EQ(part->At(45, 29), (Rgba{0x10, 0x20, 0x30, 255}));
    // Partly off screen: the outside reads transparent.
    std::optional<Image> edge = engine_.GetSystem<ScreenCapture>().ReadPixels({-10, 0, 20, 10});
    ASSERT_TRUE(edge.has_value());
    // Column 0 is screen x -10, outside, and column 15 is screen x 5, inside the red square: the
    // part keeps its asked size instead of being cut to the screen.
    EXPECT_EQ(edge->At(0, 0).a, 0);
    EXPECT_EQ(edge->At(15, 0), (Rgba{255, 0, 0, 255}));
}

TEST_F(DrawTest, ReadPixelsIntoASpriteShowsTheCaptureAsAThumbnail) {
    SpriteRenderer* red = Sprite("red", {-4, -9}, 0);
    std::optional<Image> part = engine_.GetSystem<ScreenCapture>().ReadPixels({0, 0, 40, 40});
    ASSERT_TRUE(part.has_value());
    ASSERT_FALSE(EncodePng(*part).empty());
    engine_.GetSystem<SpriteRegistry>().DefineImage("thumbnail", *part);
    // With the original hidden, any red on the screen has to come from the captured copy; the
    // check at (20, 20), where the original was, confirms that it is gone.
    red->gameObject()->SetActive(false);
    GameObject* canvas = ui::CreateCanvas(engine_, "Canvas");
    // Anchored to the top-right corner and 100 pixels square, it covers x 100..200 and y 300..400,
    // with (150, 350) at its centre.
    ui::AddImage(canvas->transform(), "Thumb", ui::Layout::At({1, 1}, {540, 540}), "thumbnail");
    const Image frame = Frame();
    EXPECT_EQ(At(frame, 150, 350), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 20, 20), (Rgba{0x10, 0x20, 0x30, 255}));
}

TEST_F(DrawTest, ImmediateButtonsAreDrawnOnTopOfTheCanvas) {
    GameObject* canvas = ui::CreateCanvas(engine_, "Canvas");
    ui::AddImage(canvas->transform(), "Back", ui::Layout::Stretch(), "", Color::Hex(0x00ff00));
    // The button is made after this step and before the capture; a widget made earlier would
    // belong to the frame that the step completes.
    engine_.Step(1 / 60.0f);
    // Widgets are made during a frame and drawn with it.
    ui::GuiButton({20, 20, 100, 60}, "");
    const Image frame = Frame();
    const Color button = engine_.GetSystem<SpriteRegistry>().palette().button;
    // The button spans x 20..120 and y 20..80 from the bottom-left, so this is its centre, while x
    // 150 below is beside it.
    const Rgba inside = At(frame, 70, 50);
    // The palette holds colours as fractions of 1, so they are scaled to 0..255, with 1 allowed
    // for rounding.
    EXPECT_NEAR(inside.r, button.r * 255, 1);
    EXPECT_NEAR(inside.b, button.b * 255, 1);
    EXPECT_EQ(At(frame, 150, 50), (Rgba{0, 255, 0, 255}));
}

// A window whose drawable has twice the pixels of the engine's screen (a high-density display):
// everything is drawn at twice the size in the same places.
TEST_F(DrawTest, OutputLargerThanTheScreenScalesTheWholeFrame) {
    Sprite("red", {-4, -9}, 0);  // screen pixels 0..40 from the bottom-left corner
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 400, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the FrameRenderer before the SDL renderer it was given is
        // destroyed.
        FrameRenderer frames(renderer);
        frames.Draw(engine_);
        // SDL queues drawing commands, and the surface holds their result for certain only after a
        // flush.
        SDL_RenderFlush(renderer);
    }
    auto pixel = [&](int x, int yFromBottom) {
        // The pitch is in bytes, so the row is found with a byte pointer and then read as 32-bit
        // pixels; the mask drops the alpha.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<size_t>(799 - yFromBottom) * surface->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
    };
    // At twice the size the square reaches 80 instead of 40 each way. Pixel 70 would be background
    // without the scaling, and 90 is just past the edge in x and then in y.
    EXPECT_EQ(pixel(70, 70), 0xff0000u);
    EXPECT_EQ(pixel(90, 70), 0x102030u);
    EXPECT_EQ(pixel(70, 90), 0x102030u);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The digest a window compares to keep its last frame: every change that shows changes it, and
// nothing that leaves the picture alone does. Each case starts from the same small scene.
class DigestScene : public DrawTest {
public:
    DigestScene() {
        red_ = Sprite("red", {-4, -9}, 0);
        // 40 units are 800 pixels to the right of the centre, while the screen ends 100 pixels
        // from it.
        far_ = Sprite("green", {40, 0}, 0);  // well off screen
        GameObject* canvas = ui::CreateCanvas(engine_, "Canvas");
        image_ =
            ui::AddImage(canvas->transform(), "Bar", ui::Layout::At({1, 0}, {400, 200}), "white");
        image_->type = ui::Image::Type::Filled;
        image_->fillMethod = ui::Image::FillMethod::Horizontal;
        label_ = ui::AddLabel(canvas->transform(), "Label", ui::Layout::At({0, 0.5f}, {800, 200}),
                              "Score 10");
        hidden_ = ui::AddImage(canvas->transform(), "Clear", ui::Layout::At({0, 1}, {200, 200}), "",
                               Color{1, 1, 1, 0});
        engine_.Step(1 / 60.0f);
    }
    // testing::Test leaves this pure virtual. An empty body lets a test create the scene as a
    // plain object, and the using lines open the protected members to the functions that change
    // it.
    void TestBody() override {}
    using DrawTest::camera_;
    using DrawTest::engine_;
    using DrawTest::Solid;

    // Taken down in the reverse order of making. The members' own destructors run after this body,
    // so the FrameRenderer has to be reset by hand or it would outlive the SDL renderer it uses.
    ~DigestScene() override {
        frames_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    // One renderer for all digests, as a window keeps one: its textures are made once.
    std::uint64_t Digest() { return frames_->Digest(engine_); }

    // The initialisers run in the order of declaration and each uses the one before it: surface,
    // then renderer, then frames. Reordering these members would pass on a pointer that is not set
    // yet.
    SDL_Surface* surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, 200, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer_ = SDL_CreateSoftwareRenderer(surface_);
    std::unique_ptr<FrameRenderer> frames_ = std::make_unique<FrameRenderer>(renderer_);
    SpriteRenderer* red_;
    SpriteRenderer* far_;
    ui::Image* image_;
    ui::Text* label_;
    ui::Image* hidden_;
};

TEST(FrameDigest, ChangesExactlyWhenThePictureDoes) {
    using DigestTest = DigestScene;
    struct Case {
        const char* what;
        std::function<void(DigestTest&)> change;
        bool shows;
    };
    // Each case makes one change and says whether the picture should differ. The cases that should
    // not differ matter as much: they alter objects, or just let frames pass, without altering a
    // visible pixel.
    const std::vector<Case> cases = {
        {"a sprite moves",
         [](DigestTest& t) {
             t.red_->transform()->Translate({0.5f, 0, 0});
         },
         true},
        {"a sprite turns",
         [](DigestTest& t) {
             t.red_->transform()->SetLocalEulerAngles({0, 0, 10});
         },
         true},
        {"a sprite's colour",
         [](DigestTest& t) {
             t.red_->SetColor({1, 1, 1, 0.5f});
         },
         true},
        {"a sprite hidden", [](DigestTest& t) { t.red_->gameObject()->SetActive(false); }, true},
        {"another picture under the sprite's name",
         [](DigestTest& t) {
             // The sprite's name, colour and place stay the same, so the digest has to depend on
             // the picture's content as well.
             t.engine_.GetSystem<SpriteRegistry>().DefineImage("red", DigestScene::Solid(0xff8000));
         },
         true},
        {"the camera's background",
         [](DigestTest& t) { t.camera_->backgroundColor = Color::Hex(0x203040); }, true},
        {"an image's fill", [](DigestTest& t) { t.image_->SetFillAmount(0.5f); }, true},
        {"an image's tint",
         [](DigestTest& t) {
             t.image_->SetTint({0.8f, 0.8f, 0.8f, 1});
         },
         true},
        {"a text", [](DigestTest& t) { t.label_->SetText("Score 11"); }, true},
        {"a text's size", [](DigestTest& t) { t.label_->fontSize = 30; }, true},
        {"the screen's size", [](DigestTest& t) { t.engine_.SetScreenSize(200, 300); }, true},
        {"nothing", [](DigestTest&) {}, false},
        {"a sprite off screen moves",
         [](DigestTest& t) {
             // From 40 to 41 units the sprite is still far outside the screen.
             t.far_->transform()->Translate({1, 0, 0});
         },
         false},
        {"an invisible image recoloured",
         [](DigestTest& t) {
             // The colour changes but its alpha is still 0, so there is nothing to see before or
             // after.
             t.hidden_->SetColor({1, 0, 0, 0});
         },
         false},
        {"frames go by", [](DigestTest& t) { t.engine_.StepFrames(3); }, false},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that no change carries over into the next.
        DigestTest t;
        const std::uint64_t before = t.Digest();
        // Asking must not alter the answer, or a digest that differs after the change would prove
        // nothing.
        EXPECT_EQ(t.Digest(), before) << "asked twice: " << c.what;
        c.change(t);
        // Checks both ways: a visible change must alter the digest, and an invisible one must
        // leave it equal.
        EXPECT_EQ(t.Digest() != before, c.shows) << c.what;
    }
}

TEST(FrameDigest, DrawsNothingAndIsTheDigestOfTheFrameDrawnNext) {
    DigestScene scene;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 200, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    // A colour that the scene does not use at the checked pixels, so that any drawing there would
    // show.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 1, 2, 3));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        FrameRenderer frames(renderer);
        const std::uint64_t digest = frames.Digest(scene.engine_);
        // Carries out whatever may have been queued, so that a digest that did draw would be seen
        // in the pixels.
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
        EXPECT_EQ(pixels[0] & 0xffffff, 0x010203u);
        // The pitch over 4 is the row length in pixels, so this is column 10 of row 390 from the
        // top, 9 pixels above the bottom and inside the red square, which covers 0..40 both ways.
        EXPECT_EQ(pixels[static_cast<size_t>(390 * surface->pitch / 4 + 10)] & 0xffffff, 0x010203u);
        // The same renderer then draws the frame the digest described, and says so.
        EXPECT_EQ(frames.Draw(scene.engine_), digest);
        SDL_RenderFlush(renderer);
        // The same pixel is now red, which shows that it was a place the frame really draws to
        // when it was found untouched above.
        EXPECT_EQ(pixels[static_cast<size_t>(390 * surface->pitch / 4 + 10)] & 0xffffff, 0xff0000u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace pf
