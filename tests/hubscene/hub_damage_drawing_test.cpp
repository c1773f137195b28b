// The hub as the window draws it: each frame only where it changed, over the frame before. The
// hub never stands still (its gem, free-video button and first-game finger pulse), so this is
// the render path's check on a real scene with motion: every frame drawn that way has exactly
// the pixels of the same frame drawn whole.
#include <gtest/gtest.h>

#include <string>

#include "hubscene/hub_run.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub::testing {
namespace {

// The first pixel where two pictures of one size differ, as "x,y", or empty.
std::string FirstDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return "the sizes differ";
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) != b.At(x, y)) return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

TEST(HubDamageDrawing, EveryFrameDrawnWhereItChangedEqualsTheFrameDrawnWhole) {
    HubRun run;
    Engine& engine = run.engine();
    engine.SetScreenSize(540, 960);
    SoftwareFrame whole(engine), damaged(engine);

    int partialFrames = 0;
    auto drawAndCompare = [&](const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(whole.Draw());
        ASSERT_TRUE(damaged.DrawChanged());
        const Damage& damage = damaged.lastDamage();
        if (!damage.whole && !damage.none()) ++partialFrames;
        EXPECT_EQ(FirstDifference(whole.Pixels(), damaged.Pixels()), "");
    };

    drawAndCompare("the first frame");
    for (int frame = 1; frame <= 40; ++frame) {
        run.Step(frame % 3 == 0 ? 2 : 1);
        drawAndCompare("frame " + std::to_string(frame));
    }
    GameObject* canvas = run.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    ui::Image* badge = ui::AddImage(canvas->transform(), "Badge",
                                    ui::Layout::At({0.3f, 0.6f}, {120, 90}), "rounded_rect");
    run.Step();
    drawAndCompare("a badge appears");
    run.Step(5);
    drawAndCompare("the badge stays");
    badge->gameObject()->SetActive(false);
    run.Step();
    drawAndCompare("the badge goes");
    // Most frames of the pulse change only a part of the window.
    EXPECT_GT(partialFrames, 30);
}

}  // namespace
}  // namespace pf::hub::testing
