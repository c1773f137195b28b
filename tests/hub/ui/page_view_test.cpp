/*
 * Checks a carousel whose row of pages follows a drag, snaps to a page on release and shrinks
 * pages by their distance from the middle, while a press that hardly moves counts as a tap on the
 * page. Pointer events are queued and taken up frame by frame; ScrollToPage moves the row without
 * a pointer. The fixture's callbacks record what the view reports. A released swipe leaves the row
 * moving, so a test settles it before reading where it ended.
 */
#include "hub/ui/page_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/ui/hub_ui_test_support.h"
#include "platform/core/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

// Three pages 800 wide in a row of 2600, so 100 of it lies beside the pages at each end; the
// carousel is the screen's full width.
class PageViewTest : public test::HubUiTest {
protected:
    static constexpr float kCell = 800;

    void SetUp() override {
        HubUiTest::SetUp();
        Build();
    }
    void Build() {
        view = AddPageView(canvas(), "gamelist", ui::Layout::Stretch(), kCell, 3);
        // The middle of page 0 lies 100 + 400 = 500 from the row's left end, so page p is centred
        // with the row at -500 - 800p: page 2 at -2100.
        view->m_content->sizeDelta.x = 2600;
        for (int i = 0; i < 3; ++i) {
            pages.push_back(ui::AddPanel(view->m_content->transform(), "page" + std::to_string(i),
                                         ui::Layout::Stretch(), Color::White()));
        }
        // In reference pixels per second, so one page of 800 takes 0.8 s.
        view->m_scrollSpeed = 1000;
        view->OnClickHandle = [this](int value) { clicks.push_back(value); };
        view->OnDragHandle = [this] { ++drags; };
        view->showInterstitial = [this] { ++interstitials; };
        // Last, so that the view measures its row with the width, the pages and the callbacks
        // already in place.
        Frame();
    }
    // The screen's middle, in screen pixels.
    Vector2 Middle() { return {engine().screenWidth() / 2.0f, engine().screenHeight() / 2.0f}; }
    float RowX() const { return view->m_content->anchoredPosition().x; }
    void Settle() {
        // 300 frames are 5 s, while a move across the whole row takes 1.6 s. The assertion below
        // ends only this helper, not the test that called it.
        for (int i = 0; i < 300 && view->m_isMove; ++i) Frame();
        ASSERT_FALSE(view->m_isMove);
    }
    float PageScale(int i) const { return pages[i]->transform()->localScale().x; }

    PageView* view = nullptr;
    std::vector<GameObject*> pages;
    std::vector<int> clicks;
    int drags = 0;
    int interstitials = 0;
};

TEST_F(PageViewTest, StartsWithTheFirstPageInTheMiddleAtFullSize) {
    EXPECT_FLOAT_EQ(view->m_edge, 100);
    EXPECT_FLOAT_EQ(RowX(), -500);
    EXPECT_EQ(view->pageIdx, 0);
    EXPECT_FLOAT_EQ(PageScale(0), 1);
    EXPECT_FLOAT_EQ(PageScale(1), 0.8f) << "800 from the middle, beyond half the carousel";
}

struct SwipeCase {
    int fromPage;
    // Positive drags the row to the right, toward the page before.
    float dx;  // reference pixels
    int toPage;
};

TEST_F(PageViewTest, ASwipeOfAHundredAndTwentyTurnsOnePageAndAShorterOneSnapsToTheNearest) {
    // 119 is short of a turn and far less than half a page, so the row returns. At either end
    // there is no page to turn to. 1500 from page 2 would leave page 0 nearest, yet a swipe turns
    // a single page.
    const SwipeCase swipes[] = {
        {1, 119, 1}, {1, -119, 1}, {1, 120, 0},  {1, -120, 2},
        {0, 120, 0}, {2, -120, 2}, {0, -700, 1}, {2, 1500, 1},
    };
    for (const SwipeCase& swipe : swipes) {
        SCOPED_TRACE(std::to_string(swipe.fromPage) + " by " + std::to_string(swipe.dx));
        // A jump without animation, so that each case starts at rest on its page.
        view->ScrollToPage(swipe.fromPage, {}, false);
        Swipe(Middle(), swipe.dx);
        Settle();
        EXPECT_EQ(view->pageIdx, swipe.toPage);
        EXPECT_FLOAT_EQ(RowX(), view->PagePosition(swipe.toPage));
    }
    EXPECT_TRUE(clicks.empty()) << "a swipe is no tap";
}

TEST_F(PageViewTest, WithNarrowPagesAShortSwipeSnapsToTheNearestPage) {
    // With 800 wide pages a swipe under 120 is always nearest to its own page. With 200 wide ones
    // the halfway point is 100, so 119 reaches the neighbour by nearness alone and 90 does not.
    view->m_grid.cellWidth = 200;
    view->m_content->sizeDelta.x = 600;
    // The row was measured for the old sizes; Start measures it again.
    view->Start();
    const SwipeCase swipes[] = {{1, 119, 0}, {1, -119, 2}, {1, 90, 1}};
    for (const SwipeCase& swipe : swipes) {
        SCOPED_TRACE(std::to_string(swipe.dx));
        view->ScrollToPage(swipe.fromPage, {}, false);
        Swipe(Middle(), swipe.dx);
        Settle();
        EXPECT_EQ(view->pageIdx, swipe.toPage);
    }
}

TEST_F(PageViewTest, SwipeLengthsAreInTheCanvasReferencePixels) {
    engine().SetScreenSize(540, 960);  // half the reference
    view->ScrollToPage(1, {}, false);
    // At half size one screen pixel is two reference pixels: 59 makes 118, too short, and 60 makes
    // the 120 that turns the page.
    Swipe(Middle(), -59);
    Settle();
    EXPECT_EQ(view->pageIdx, 1);
    Swipe(Middle(), -60);
    Settle();
    EXPECT_EQ(view->pageIdx, 2);
}

TEST_F(PageViewTest, BeyondTheFirstPageTheRowFollowsTwoPixelsADragStep) {
    engine().input().QueuePointerDown(Middle());
    Frame();
    // Positions are offsets from the middle, so each step moves the pointer by 100.
    for (float x : {100.0f, 200.0f, 300.0f}) {
        engine().input().QueuePointerMove({Middle().x + x, Middle().y});
        Frame();
    }
    // The first step starts with the row at its limit and is followed in full; after that the row
    // is past the limit and gains 2 a step, ending at -396.
    EXPECT_FLOAT_EQ(RowX(), -500 + 100 + 2 + 2);
    EXPECT_EQ(drags, 3);
    EXPECT_TRUE(view->m_isDrag);
    engine().input().QueuePointerUp({Middle().x + 300, Middle().y});
    Frame();
    Settle();
    // A drag of 300 is long enough to turn, but there is no page before the first, so the row goes
    // back.
    EXPECT_EQ(view->pageIdx, 0);
    EXPECT_FLOAT_EQ(RowX(), -500);
}

TEST_F(PageViewTest, TheSnapTakesTheDistanceOverTheScrollSpeedAndThenCallsBack) {
    int calledBack = 0;
    const double started = engine().time();
    view->ScrollToPage(
        2, [&] { ++calledBack; }, true);
    EXPECT_TRUE(view->m_isMove);
    // The index changes when the move starts, not when the row arrives; m_isMove tells the two
    // apart.
    EXPECT_EQ(view->pageIdx, 2);
    float smallest = 1;
    while (view->m_isMove && engine().time() - started < 5) {
        Frame();
        smallest = std::min(smallest, PageScale(2));
    }
    // 1600 at 1000 per second, give or take the frame that starts the tween.
    EXPECT_NEAR(engine().time() - started, 1.6, 2 / 60.0);
    EXPECT_EQ(calledBack, 1);
    EXPECT_FLOAT_EQ(RowX(), -2100);
    EXPECT_FLOAT_EQ(PageScale(2), 1);
    EXPECT_FLOAT_EQ(PageScale(1), 0.8f);
    EXPECT_FLOAT_EQ(smallest, 0.8f) << "pages scale while the row moves";

    // A page out of range is brought to the nearest valid one, 7 to 2 and -1 to 0. The callback
    // runs even though the row is already there.
    view->ScrollToPage(
        7, [&] { ++calledBack; }, false);
    EXPECT_EQ(view->pageIdx, 2);
    EXPECT_EQ(calledBack, 2) << "a jump calls back at once";
    view->ScrollToPage(-1, {}, false);
    EXPECT_EQ(view->pageIdx, 0);
    EXPECT_FLOAT_EQ(RowX(), -500);
}

TEST_F(PageViewTest, APageScalesByItsDistanceFromTheMiddle) {
    engine().input().QueuePointerDown(Middle());
    Frame();
    engine().input().QueuePointerMove({Middle().x - 270, Middle().y});
    Frame();
    // Half of the half width away: 1 - 0.2 * 270 / 540.
    EXPECT_NEAR(PageScale(0), 0.9f, 1e-4f);
    // Page 1 starts 800 away and comes 270 closer. 530 is still inside the half width of 540, so
    // its scale is about 0.804, just over the smallest.
    EXPECT_NEAR(PageScale(1), 1 - 0.2f * 530 / 540, 1e-4f) << "530 away, near the edge";
    engine().input().QueuePointerUp({Middle().x - 270, Middle().y});
    Frame();
    Settle();
}

TEST_F(PageViewTest, ATapStartsThePageAndAsksForAnInterstitialFromTheSecondSession) {
    Tap(Middle());
    EXPECT_EQ(clicks, std::vector<int>{0});
    EXPECT_EQ(interstitials, 0);

    // The count is read at the tap, so a change takes effect without building the view again.
    PlayerPrefs::SetInt("sessioncount", 2);
    Tap(Middle());
    EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
    EXPECT_EQ(interstitials, 1);

    Swipe(Middle(), 20);  // a wobble, not a drag
    Settle();
    EXPECT_EQ(clicks.size(), 3u);
    // 40 is too far for a tap and too short to turn the page, so nothing is reported.
    Swipe(Middle(), 40);
    Settle();
    EXPECT_EQ(clicks.size(), 3u);
    Tap(Middle());
    EXPECT_EQ(clicks.size(), 4u) << "a tap after a drag is a tap";
    // One for each tap since the session count was set: the plain one, the wobble of 20 and the
    // last; the drag of 40 adds none.
    EXPECT_EQ(interstitials, 3);
}

}  // namespace
}  // namespace pf::hub
