// The tutorial's introduction: three pictures on the pages of a slider with a dot for each; a
// swipe turns the page and a tap anywhere, the pictures included, closes the panel.
#include <gtest/gtest.h>

#include <string>

#include "merge/screens/merge_scene_session.h"
#include "merge/screens/slider_controller.h"
#include "platform/core/inspector.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"

namespace pf::merge {
namespace {

using nlohmann::json;

// Dots are compared exactly, so this has to equal the colour the slider gives to a dot that is not
// lit.
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// The session is a member, so each test gets its own, and a failed assertion in SetUp keeps the
// test body from running without the panel.
class Introduction : public ::testing::Test {
protected:
    void SetUp() override {
        // The first game ever opens the introduction by itself.
        s.Frames(150);
        ASSERT_TRUE(s.Panels()["tutorial"]);
    }
    // A missing dot reads as Clear, which is neither white nor grey, so the comparison fails
    // instead of following a null pointer.
    Color Dot(int i) {
        GameObject* dot = s.engine().GetSystem<Inspector>().FindByPath(
            "Canvas/Tutorial/Page1/Point/Dot" + std::to_string(i));
        return dot != nullptr ? dot->GetComponent<ui::Image>()->color() : Color::Clear();
    }
    ui::ScrollRect* View() {
        GameObject* pages =
            s.engine().GetSystem<Inspector>().FindByPath("Canvas/Tutorial/Page1/Pages");
        return pages != nullptr ? pages->GetComponent<ui::ScrollRect>() : nullptr;
    }
    json Where(const std::string& path) { return s.Send({{"cmd", "locate"}, {"path", path}}); }

    MergeSceneSession s;
};

TEST_F(Introduction, ShowsThreePagesOnASliderWithTheFirstDotLit) {
    ASSERT_NE(View(), nullptr);
    const std::string content = "Canvas/Tutorial/Page1/Pages/Viewport/Content/";
    EXPECT_EQ(s.TextAt(content + "Page1/Text1"),
              "Drag the piece onto the board.\nTap a pair to turn it.");
    EXPECT_EQ(s.TextAt(content + "Page3/Text3"),
              "Three 7s make a bomb.\nDrag it over a row to clear the row.");
    EXPECT_EQ(Dot(0), Color::White());
    EXPECT_EQ(Dot(1), kGrey);
    EXPECT_EQ(Dot(2), kGrey);
    // Only the first picture is in view.
    const json view = Where("Canvas/Tutorial/Page1/Pages");
    const json first = Where(content + "Page1/Picture1");
    const json second = Where(content + "Page2/Picture2");
    EXPECT_NEAR(first["x"].get<double>(), view["x"].get<double>(), 2);
    // x is the centre of an element and w its width, so this asks that the second picture's left
    // edge lies at or beyond the view's right edge, with one unit left for rounding.
    EXPECT_GT(second["x"].get<double>() - second["w"].get<double>() / 2,
              view["x"].get<double>() + view["w"].get<double>() / 2 - 1);
}

TEST_F(Introduction, ASwipeTurnsToTheNextPageAndATapOnThePicturesCloses) {
    const json view = Where("Canvas/Tutorial/Page1/Pages");
    const double x = view["x"], y = view["y"];
    json path = json::array();
    // Seven points from x + 250 to x - 230 in steps of 80: a leftward drag of 480 that starts and
    // ends on either side of the view's centre.
    for (int i = 0; i <= 6; ++i) path.push_back({x + 250 - 80 * i, y});
    s.Send({{"cmd", "drag"}, {"path", path}, {"frames_per_point", 2}});
    s.Frames(90);  // the view eases to the next stop
    EXPECT_TRUE(s.Panels()["tutorial"]) << "a swipe is not a tap";
    EXPECT_EQ(SliderController::index, 1);
    EXPECT_NEAR(View()->horizontalNormalizedPosition(), 0.5f, 0.02f);
    EXPECT_EQ(Dot(1), Color::White());
    EXPECT_EQ(Dot(0), kGrey);
    const json second = Where("Canvas/Tutorial/Page1/Pages/Viewport/Content/Page2/Picture2");
    EXPECT_NEAR(second["x"].get<double>(), x, 20);

    // The second picture is now at this point, so the tap lands on a picture and not on the empty
    // part of the panel.
    s.TapScreen(static_cast<float>(x), static_cast<float>(y));
    s.Frames(1);
    const json panels = s.Panels();
    EXPECT_FALSE(panels["tutorial"]);
    // Closing the introduction has to take the mask away and bring the hud back, or the game would
    // stay covered.
    EXPECT_FALSE(panels["mask"]);
    EXPECT_TRUE(panels["hud"]);
}

}  // namespace
}  // namespace pf::merge
