// The menu's badge tiers, the page slider's page rule and the loading screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "merge/screens/loading_scene_manager.h"
#include "merge/screens/main_menu_gui.h"
#include "merge/screens/panel_animation.h"
#include "merge/screens/slider_controller.h"
#include "merge/screens/ui_light_repeat.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_builder.h"
#include "scenes/load_scene.h"
#include "scenes/merge_scene.h"

namespace pf::merge {
namespace {

// The picture is the level divided by ten, rounded down and held at 6: 59 gives 5, and 250 gives 6
// rather than 25. The scale follows no single factor: it grows by 0.1 up to level 30, by 0.05 at
// 40 and 50, and by 0.1 again at 60.
TEST(LevelBadge, EachTenLevelsTakeTheNextPictureAndScale) {
    struct Case {
        int level, sprite;
        float scale;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 0.5f},
                                           {9, 0, 0.5f},
                                           {10, 1, 0.6f},
                                           {19, 1, 0.6f},
                                           {20, 2, 0.7f},
                                           {30, 3, 0.8f},
                                           {40, 4, 0.85f},
                                           {50, 5, 0.9f},
                                           {59, 5, 0.9f},
                                           {60, 6, 1.0f},
                                           {250, 6, 1.0f}}) {
        const LevelBadge badge = BadgeForLevel(c.level);
        EXPECT_EQ(badge.sprite, c.sprite) << c.level;
        EXPECT_FLOAT_EQ(badge.scale, c.scale) << c.level;
    }
}

// A drag from preX 800 to endX 300 is leftward and adds one to the index; the result stays within
// 0 and pages - 1, so index 2 of 3 pages stays 2. p is the view's normalised scroll position, and
// at 0 or below a swipe changes nothing.
TEST(PageSlider, ALeftwardSwipeTurnsOnAndARightwardOneBackWithinThePages) {
    struct Case {
        int index, pages;
        float p, preX, endX;
        int expected;
    };
    for (const Case& c : std::vector<Case>{
             {0, 3, 0.1f, 800, 300, 1},  // leftward from the first page
             {2, 3, 1.0f, 800, 300, 2},  // leftward on the last page stays
             {1, 3, 0.5f, 300, 800, 0},  // rightward
             {0, 3, 0.0f, 300, 800, 0},  // a pull at the first page
             {1, 3, 0.0f, 800, 300, 1},  // p <= 0 leaves the page
             {1, 3, 0.5f, 500, 500, 1},  // no movement
         }) {
        EXPECT_EQ(PageAfterDrag(c.index, c.pages, c.p, c.preX, c.endX), c.expected)
            << c.index << " " << c.p << " " << c.preX << "->" << c.endX;
    }
}

TEST(PageSlider, ThreeShownPagesStopAtStartMiddleAndEndAndASwipeEasesToTheNextLightingItsDot) {
    Engine engine;
    GameObject* canvas = ui::CreateCanvas(engine, "Canvas");
    ui::ScrollRect* view = ui::AddScrollView(
        canvas->transform(), "Pages", ui::Layout::Centre({800, 600}), {2400, 600}, true, false);
    for (int i = 0; i < 4; ++i) {
        GameObject* page = ui::AddElement(view->content->transform(), "Page" + std::to_string(i),
                                          ui::Layout::At({0, 1}, {800, 600}, {800.0f * i, 0}));
        page->SetActive(i < 3);  // a hidden page is no page
    }
    GameObject* dots = ui::AddElement(canvas->transform(), "Point", ui::Layout::Centre({300, 60}));
    std::vector<ui::Image*> dot;
    for (int i = 0; i < 3; ++i) {
        dot.push_back(ui::AddImage(dots->transform(), "Dot" + std::to_string(i),
                                   ui::Layout::Centre({40, 40}, {100.0f * (i - 1), 0}), "circle"));
    }
    auto* slider = view->gameObject()->AddComponent<SliderController>();
    engine.StepFrames(2);
    // Stops lie at i / (n - 1), so three shown pages give 0, 1/2 and 1. Counting the hidden fourth
    // page would give thirds instead.
    EXPECT_EQ(slider->pages, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(dot[0]->color(), Color::White());
    EXPECT_EQ(dot[1]->color(), (Color{0.5f, 0.5f, 0.5f, 1}));

    // A leftward swipe from the first page: released a little way in.
    slider->OnBeginDrag({.position = {800, 900}});
    // The drag handlers are called directly, so the test moves the view itself. The position has
    // to be above 0, because a drag that ends at 0 leaves the page as it is.
    view->SetHorizontalNormalizedPosition(0.1f);
    slider->OnEndDrag({.position = {300, 900}});
    // index is static and so belongs to the class, not to this slider. Index, target and dots
    // change as the drag ends, while the view follows over the next frames.
    EXPECT_EQ(SliderController::index, 1);
    EXPECT_FLOAT_EQ(slider->targethorizontal, 0.5f);
    EXPECT_EQ(dot[1]->color(), Color::White());
    EXPECT_EQ(dot[0]->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    engine.StepFrames(120);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 0.01f);
}

// One round lasts liveTime + delayLoop, 1.25 seconds, so showing n begins at 0.5 + 1.25 n. The
// samples keep at least 0.05 seconds, five steps, away from each switch, so rounding in the summed
// time does not decide a result.
TEST(BlinkingLight, HiddenForTheDelayThenShownAndHiddenInTurn) {
    Engine engine;
    GameObject* light = engine.CreateObject("Light");
    auto* sprite = light->AddComponent<SpriteRenderer>();
    auto* blink = light->AddComponent<UILightRepeat>();
    blink->delayStart = 0.5f;
    blink->liveTime = 1.0f;
    blink->delayLoop = 0.25f;
    // Shown at 0.5-1.5, 1.75-2.75, 3.0-4.0 seconds.
    struct Sample {
        float at;
        bool shown;
    };
    const std::vector<Sample> samples = {{0.1f, false}, {0.45f, false}, {0.6f, true},
                                         {1.4f, true},  {1.6f, false},  {1.8f, true},
                                         {2.7f, true},  {2.9f, false},  {3.1f, true}};
    float now = 0;
    for (const Sample& s : samples) {
        while (now < s.at) {
            engine.Step(0.01f);
            now += 0.01f;
        }
        EXPECT_EQ(sprite->enabled(), s.shown) << s.at;
    }
}

// LoadScene opens the loading scene first, and its manager then loads the game as an asynchronous
// operation. Fill and progress are recorded as a pair in the draw hook, because the rule is about
// what a drawn frame shows.
TEST(LoadingScreen, TheBarNeverPassesTheLoadAndTheGameStartsOnlyOnceTheBarIsFull) {
    Engine engine;
    RegisterLoadScene(engine);
    RegisterMergeScene(engine);
    LoadingSceneManager::LoadScene("Game");
    engine.Step(1.0f / 60);  // the load of the loading scene happens at the end of a frame
    ASSERT_EQ(engine.activeSceneIndex(), 4);
    // What each drawn frame shows of the bar, against the load's progress.
    std::vector<std::pair<float, float>> drawn;
    engine.SetDrawHook([&] {
        GameObject* object = engine.FindActive("LoadingSceneManager");
        auto* manager = object != nullptr ? object->GetComponent<LoadingSceneManager>() : nullptr;
        if (manager == nullptr || !manager->_asyncOperation) return;
        drawn.emplace_back(manager->LoadingProgressBar->fillAmount(),
                           manager->_asyncOperation->progress);
    });
    // 300 frames are five seconds, so a load that never ends fails the last check instead of
    // hanging the test. Scene 4 is the loading scene and 3 the game.
    for (int frame = 0; frame < 300 && engine.activeSceneIndex() == 4; ++frame) {
        engine.Step(1.0f / 60);
    }
    // The hook writes to drawn by reference, and drawn is destroyed before the engine, so the hook
    // has to go first.
    engine.SetDrawHook(nullptr);
    ASSERT_FALSE(drawn.empty());
    float lastFill = 0;
    for (const auto& [fill, progress] : drawn) {
        // From 0.9 on the bar may run ahead of the reported progress, since it has to reach 1
        // before the scene changes.
        if (progress < 0.9f) {
            EXPECT_LE(fill, progress + 1e-6f);
        }
        EXPECT_GE(fill, lastFill);
        lastFill = fill;
    }
    EXPECT_EQ(drawn.back().first, 1.0f) << "the bar showed 1 in the frame the scene changed";
    EXPECT_LT(drawn.front().first, 0.5f);
    EXPECT_EQ(engine.activeSceneIndex(), 3);
}

// Leaving the game goes back to the scene that asked for the loading screen; a game opened
// another way, or a return scene that does not exist, goes back to the start scene.
TEST(LoadingScreen, LeavingTheGameReturnsToTheSceneThatOpenedItOnce) {
    struct Case {
        const char* opener;  // the scene that opens the loading screen; null: loaded directly
        const char* forced;  // a return scene set by hand; null: none
        const char* expected;
    } cases[] = {{"MainScene", nullptr, "MainScene"},
                 {nullptr, nullptr, "Start"},
                 {nullptr, "NoSuchScene", "Start"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case gets a new engine, but returnScene is static and outlives it. The check at the
        // end that it is empty therefore also keeps one case from deciding where the next one
        // returns to.
        Engine engine;
        engine.RegisterScene("Start", 0, [](Engine&) {});
        engine.RegisterScene("MainScene", 1, [](Engine&) {});
        RegisterLoadScene(engine);
        RegisterMergeScene(engine);
        auto stepUntilScene = [&](const std::string& name) {
            for (int frame = 0; frame < 300 && engine.activeSceneName() != name; ++frame) {
                engine.Step(1.0f / 60);
            }
            return engine.activeSceneName() == name;
        };
        if (c.opener != nullptr) {
            engine.LoadScene(c.opener);
            // The opener has to be the active scene before the loading screen is asked for, since
            // that is the scene to return to.
            ASSERT_TRUE(stepUntilScene(c.opener));
            LoadingSceneManager::LoadScene("Game");
        } else {
            engine.LoadScene("Game");
        }
        if (c.forced != nullptr) LoadingSceneManager::returnScene = c.forced;
        ASSERT_TRUE(stepUntilScene("Game"));

        LoadingSceneManager::ReturnToCaller();
        EXPECT_TRUE(stepUntilScene(c.expected));
        EXPECT_TRUE(LoadingSceneManager::returnScene.empty()) << "used once";
    }
}

// A clip runs from its first position to its second in 0.3 seconds, so 30 frames, half a second,
// see it to its end and 5 frames leave it under way. The end callback of "out" counts how often
// that clip really finishes.
TEST(PanelClips, AnExitClipOnAClosedPanelKeepsItOutOfSight) {
    Engine engine;
    GameObject* panel = engine.CreateObject("Panel");
    auto* clips = panel->AddComponent<PanelAnimation>();
    int ended = 0;
    clips->clips["in"] =
        PanelClip{{0, -2000, 0}, {0, 0, 0}, 0.8f, 1, 0.3f, Ease::OutBack, true, {}};
    clips->clips["out"] =
        PanelClip{{0, 0, 0}, {0, 2000, 0}, 1, 0.8f, 0.3f, Ease::InBack, false, [&] { ++ended; }};
    panel->transform()->SetLocalPosition({0, -2000, 0});

    clips->Play("out");  // closed already: no trip across the screen
    EXPECT_FALSE(clips->shown());
    EXPECT_EQ(ended, 0);
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step(1.0f / 60);
        // The panel may rest below or above the screen, hence the absolute value. A clip that
        // played would start at y 0, in full view.
        EXPECT_GE(std::abs(panel->transform()->localPosition().y), 1999.0f) << frame;
    }

    clips->Play("in");
    EXPECT_TRUE(clips->shown());
    for (int frame = 0; frame < 30; ++frame) engine.Step(1.0f / 60);
    EXPECT_NEAR(panel->transform()->localPosition().y, 0.0f, 1e-3f);
    clips->Play("out");
    EXPECT_FALSE(clips->shown());
    for (int frame = 0; frame < 5; ++frame) engine.Step(1.0f / 60);
    // The InBack ease first pulls a little the other way, so y can be below 0 here; the check
    // after the second Play compares distances from the centre for that reason.
    const float leaving = panel->transform()->localPosition().y;
    EXPECT_LT(leaving, 1999.0f) << "an open panel leaves by its clip";
    clips->Play("out");  // closed a second time while it leaves: the slide goes on
    engine.Step(1.0f / 60);
    EXPECT_GT(std::abs(panel->transform()->localPosition().y), std::abs(leaving) / 2)
        << "not back at the centre";
    for (int frame = 0; frame < 30; ++frame) engine.Step(1.0f / 60);
    EXPECT_NEAR(panel->transform()->localPosition().y, 2000.0f, 1e-3f);
    // Three calls of Play("out") give one end: the first found the panel closed, and the third
    // neither restarted the clip nor added a second callback.
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace pf::merge
