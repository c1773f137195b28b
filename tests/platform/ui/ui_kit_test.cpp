/*
 * Builds small interfaces in an engine without a window and uses them as a player would: pointer
 * events are queued, the engine is stepped, and then clicks, tints, scroll positions and screen
 * rectangles are read. UiTest supplies the engine, one canvas and a tap that takes two frames.
 * Layout is checked by a separate parameterised test that makes an engine for each screen size.
 * Further tests go through HeadlessRunner, which works on the same engine by commands in JSON and
 * finds elements by their path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/headless_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_builder.h"

namespace pf::ui {
namespace {

class UiTest : public ::testing::Test {
protected:
    // The screen size goes into the engine's configuration, so it is settled on construction and
    // not in SetUp. At 1080 x 1920 one layout unit is one pixel and the centre is (540, 960), the
    // point where the tests tap elements placed with Layout::Centre.
    explicit UiTest(int width = 1080, int height = 1920)
        : engine_(EngineConfig{.screenWidth = width, .screenHeight = height}) {
        canvas_ = CreateCanvas(engine_, "Canvas");
    }

    // Press and release are queued for two separate steps, so the interface gets a frame in which
    // the pointer is down. Positions are screen pixels with y growing upwards.
    void Tap(Vector2 at) {
        engine_.input().QueuePointerDown(at);
        engine_.Step(1 / 60.0f);
        engine_.input().QueuePointerUp(at);
        engine_.Step(1 / 60.0f);
    }

    Transform* root() { return canvas_->transform(); }

    Engine engine_;
    GameObject* canvas_;
};

TEST_F(UiTest, ButtonClickRunsItsListenersUntilRemoved) {
    int clicks = 0;
    Button* button = AddButton(root(), "Play", Layout::Centre({400, 200}), "Play");
    const ListenerId id = button->onClick.Add([&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button->onClick.Remove(id);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AClickListenerRemovedByAnEarlierOneIsNotCalled) {
    std::vector<std::string> calls;
    Button* button = AddButton(root(), "Close", Layout::Centre({400, 200}), "Close");
    // Declared ahead of both listeners because the first captures it by reference. It gets its
    // value below, before the tap, so the removal names the right listener.
    ListenerId later = 0;
    // A dialog's close removes what the dialog had bound to the button.
    button->onClick.Add([&] {
        calls.push_back("close");
        // Happens while the click is still being handed to the listeners: the second is already in
        // line and must be passed over.
        button->onClick.Remove(later);
    });
    later = button->onClick.Add([&] { calls.push_back("later"); });
    Tap({540, 960});
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
    // An empty text makes no label at all, so code that uses the label has to expect null.
    EXPECT_EQ(AddButton(root(), "Icon", Layout::Centre({100, 100}), "").label, nullptr);
}

TEST_F(UiTest, AButtonDestroyedByItsOwnClickCallsNoFurtherListener) {
    std::vector<std::string> calls;
    Button* button = AddButton(root(), "Once", Layout::Centre({400, 200}), "Once");
    button->onClick.Add([&] {
        calls.push_back("destroy");
        // The event being walked belongs to the button destroyed here. After this listener
        // returns, the walk has to stop without reading the list again.
        DestroyImmediate(button->gameObject());
    });
    button->onClick.Add([&] { calls.push_back("after"); });
    Tap({540, 960});
    EXPECT_EQ(calls, std::vector<std::string>{"destroy"});
}

TEST_F(UiTest, BlockingImageSwallowsTheTapMeantForTheButtonUnderIt) {
    int clicks = 0;
    AddButton(root(), "Play", Layout::Centre({400, 200}), "Play", [&] { ++clicks; });
    // Drawn later, so on top: the dimming mask of a modal panel.
    Image* mask = AddImage(root(), "Mask", Layout::Stretch(), "", Color::Hex(0, 0.5f));
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // The hits come topmost first, so the mask is in front of the button it covers.
    EXPECT_TRUE(engine_.GetSystem<EventSystem>().RaycastAll({540, 960}).front() ==
                mask->gameObject());

    mask->raycastTarget = false;  // a picture that lets touches through
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Set back to true so that the inactive object alone can explain why the next tap gets
    // through.
    mask->raycastTarget = true;
    mask->gameObject()->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, ClickOnTheLabelReachesTheButtonAndMissesOutsideDoNot) {
    int clicks = 0;
    const AddedButton button =
        AddButton(root(), "Play", Layout::Centre({400, 200}), "Play", [&] { ++clicks; });
    ASSERT_NE(button.label, nullptr);
    EXPECT_EQ(button.label, button->transform()->Find("Text")->gameObject()->GetComponent<Text>())
        << "the label answered is the button's own";
    // With this the label is the topmost hit at the centre of the button. The click has to travel
    // from it up to its parent, or the first tap would count for nothing.
    button.label->raycastTarget = true;
    Tap({540, 960});
    Tap({100, 100});
    // Pressed on the button, released elsewhere: no click.
    engine_.input().QueuePointerDown({540, 960});
    engine_.Step(1 / 60.0f);
    // Of the three gestures only the first counts: the second misses the button and this one lets
    // go outside it.
    engine_.input().QueuePointerUp({100, 100});
    engine_.Step(1 / 60.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, UnusableButtonDoesNothing) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below can capture nothing. They reach the
        // group's object through the button's parent, which is the panel made for the case.
        void (*disable)(Button&);
        // True where the pointer cannot reach the button but Press still works. Letting hits
        // through concerns the search under the pointer, not the button's own state.
        bool stillUsableByCode = false;
    };
    const std::vector<Case> cases = {
        {"not interactable", [](Button& b) { b.SetInteractable(false); }},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }},
        {"group not interactable",
         [](Button& b) {
             b.transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->interactable =
                 false;
         }},
        {"group lets hits through",
         [](Button& b) {
             b.transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts =
                 false;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own panel, since a CanvasGroup added for one case would otherwise
        // still act on the next. It is destroyed at the end of the round so that no old button is
        // left under the tap.
        GameObject* panel = AddElement(root(), "Panel", Layout::Stretch());
        int clicks = 0;
        Button* button =
            AddButton(panel->transform(), "B", Layout::Centre({400, 200}), "B", [&] { ++clicks; });
        c.disable(*button);
        Tap({540, 960});
        EXPECT_EQ(clicks, 0);
        // Skips the pointer and asks the button itself, which tells a button that is switched off
        // from one that is merely out of reach.
        button->Press();
        EXPECT_EQ(clicks, c.stillUsableByCode ? 1 : 0);
        engine_.DestroyImmediate(panel);
    }
}

TEST_F(UiTest, PressedAndDisabledLooksTintTheGraphic) {
    Button* button = AddButton(root(), "B", Layout::Centre({400, 200}), "B");
    auto* image = button->gameObject()->GetComponent<Image>();
    engine_.input().QueuePointerDown({540, 960});
    engine_.Step(1 / 60.0f);
    // The looks are shown through the tint, apart from the image's colour, so going back to normal
    // does not need the old colour to be remembered.
    EXPECT_EQ(image->tint(), button->pressedColor);
    engine_.input().QueuePointerUp({540, 960});
    engine_.Step(1 / 60.0f);
    EXPECT_EQ(image->tint(), button->normalColor);
    button->SetInteractable(false);
    engine_.Step(1 / 60.0f);
    EXPECT_EQ(image->tint(), button->disabledColor);
    EXPECT_EQ(image->color(), Color::Hex(0x3d8bf2));  // the colour itself is left alone
}

TEST_F(UiTest, ToggleFlipsOnEachClickAndShowsItsCheckmark) {
    Toggle* toggle = AddToggle(root(), "Sound", Layout::Centre({600, 100}), "Sound", true);
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    engine_.Step(1 / 60.0f);
    Tap({540, 960});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->graphic->enabled());
    Tap({540, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->enabled());
    // Changes the state without telling the listeners: the list below holds the two taps and no
    // third entry.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(UiTest, ScrollViewReportsDragBeginAndEndWithPositionsAndMovesItsContent) {
    ScrollRect* scroll =
        AddScrollView(root(), "Pages", Layout::Centre({1000, 600}), {3000, 600}, true, false);
    // A page button inside: a drag that starts on it must not click it.
    int clicks = 0;
    // Fills the whole content, so the press below lands on it. Once the gesture has become a drag,
    // its release must not count as a click.
    AddButton(scroll->content->transform(), "Page", Layout::Stretch(), "", [&] { ++clicks; });
    std::vector<Vector2> begins, ends;
    scroll->onBeginDrag.Add([&](const PointerEventData& d) { begins.push_back(d.position); });
    scroll->onEndDrag.Add([&](const PointerEventData& d) { ends.push_back(d.position); });
    engine_.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);

    engine_.input().QueuePointerDown({900, 960});
    engine_.Step(1 / 60.0f);
    // One move a frame, so that the drag is seen to begin at the first of them and to go on
    // through the others.
    for (float x : {850.0f, 700.0f, 500.0f}) {
        engine_.input().QueuePointerMove({x, 960});
        engine_.Step(1 / 60.0f);
    }
    engine_.input().QueuePointerUp({500, 960});
    engine_.Step(1 / 60.0f);

    ASSERT_EQ(begins.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    // The drag is reported from 850, where it was recognised, and not from the press at 900. The
    // content still follows the full way from the press: 900 - 500 = 400 px, where counting from
    // 850 would give 0.175 below instead of 0.2.
    EXPECT_FLOAT_EQ(begins[0].x, 850);
    EXPECT_FLOAT_EQ(ends[0].x, 500);
    EXPECT_EQ(clicks, 0);
    // Moved 400 px of a 2000 px range.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.2f, 1e-4f);
    EXPECT_FALSE(scroll->dragging());

    scroll->SetHorizontalNormalizedPosition(1);
    // At 1 the right edge of the content meets that of the view, which is 1000 wide around 540:
    // 540 + 500 = 1040.
    EXPECT_NEAR(ScreenRectOf(*scroll->content->gameObject())->x + 3000, 1040, 0.01f);
    // Pulling past the end stays at the end.
    engine_.input().QueuePointerDown({500, 960});
    engine_.Step(1 / 60.0f);
    engine_.input().QueuePointerMove({100, 960});
    engine_.Step(1 / 60.0f);
    engine_.input().QueuePointerUp({100, 960});
    engine_.Step(1 / 60.0f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4f);
}

// A page slider's way of listening: a component beside the scroll view.
class DragRecorder : public Component, public BeginDragHandler, public EndDragHandler {
public:
    // Begin and end go into one list, so a single comparison checks the positions and their order.
    std::vector<float> xs;
    void OnBeginDrag(const PointerEventData& d) override { xs.push_back(d.position.x); }
    void OnEndDrag(const PointerEventData& d) override { xs.push_back(d.position.x); }
};

TEST_F(UiTest, ComponentsBesideTheScrollViewReceiveItsDragEvents) {
    ScrollRect* scroll =
        AddScrollView(root(), "Pages", Layout::Centre({1000, 600}), {3000, 600}, true, false);
    auto* recorder = scroll->gameObject()->AddComponent<DragRecorder>();
    pf::HeadlessRunner runner(engine_);
    // The first point is the press, so the drag begins at the second, 700, and ends at the last.
    runner.Handle(R"({"cmd":"drag","path":[[800,960],[700,960],[400,960]]})");
    EXPECT_EQ(recorder->xs, (std::vector<float>{700, 400}));
}

struct LayoutCase {
    const char* name;
    int screenWidth, screenHeight;
    Layout layout;
    Rect expected;  // screen pixels
};

class UiLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiLayoutTest, PlacesElementsOnScreen) {
    const LayoutCase& c = GetParam();
    Engine engine(EngineConfig{.screenWidth = c.screenWidth, .screenHeight = c.screenHeight});
    GameObject* canvas = CreateCanvas(engine, "Canvas");
    // The element sits inside a panel with a margin of 40, so the expected numbers show that
    // layouts are worked out from the parent and not from the screen.
    GameObject* panel = AddElement(canvas->transform(), "Panel", Layout::Stretch(40));
    GameObject* element = AddElement(panel->transform(), "E", c.layout);
    const Rect r = *ScreenRectOf(*element);
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);
}

// On the full-size screen the panel covers 1000 x 1840 from (40, 40). "centred" then starts at x =
// 540 + 10 - 100 = 450 and y = 960 - 20 - 50 = 890, and "top left" at y = 1920 - 40 - 100 = 1780.
// At 540 x 960 everything is halved: 200 x 100 becomes 100 x 50 around (270, 480). At a height of
// 2400 the scale stays 1, as the width is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiLayoutTest,
    ::testing::Values(
        LayoutCase{"stretched", 1080, 1920, Layout::Stretch(10), {50, 50, 980, 1820}},
        LayoutCase{
            "centred", 1080, 1920, Layout::Centre({200, 100}, {10, -20}), {450, 890, 200, 100}},
        LayoutCase{"top left", 1080, 1920, Layout::At({0, 1}, {200, 100}), {40, 1780, 200, 100}},
        LayoutCase{"top band", 1080, 1920, Layout::TopBand(150), {40, 1730, 1000, 150}},
        LayoutCase{"half-size screen", 540, 960, Layout::Centre({200, 100}), {220, 455, 100, 50}},
        LayoutCase{"wider screen keeps the width",
                   1080,
                   2400,
                   Layout::BottomBand(100),
                   {40, 40, 1000, 100}}),
    [](const auto& info) {
        // Test names in GoogleTest may hold letters, digits and underscores, so "half-size screen"
        // becomes "half_size_screen". A case name with another sign needs it added to the check
        // below, and two names must not become the same.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ' || ch == '-') ch = '_';
        }
        return name;
    });

TEST_F(UiTest, ScaledParentsScaleTheirChildrenAroundThePivot) {
    GameObject* panel = AddElement(root(), "Panel", Layout::Centre({400, 400}));
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // Scaled by half around its centre, the panel reaches 100 px right of 540 on screen. The child
    // hangs in its top right corner and is 50 px wide there, so its left edge is at 540 + 100 - 50
    // = 590.
    GameObject* child = AddElement(panel->transform(), "C", Layout::At({1, 1}, {100, 100}));
    const Rect r = *ScreenRectOf(*child);
    EXPECT_NEAR(r.x, 540 + 100 - 50, 0.01f);
    EXPECT_NEAR(r.width, 50, 0.01f);
}

TEST_F(UiTest, InspectorShowsTextsAndStatesAndClicksByPath) {
    int clicks = 0;
    GameObject* panel = AddElement(root(), "Menu", Layout::Stretch());
    AddLabel(panel->transform(), "Score", Layout::TopBand(100), "1250");
    AddButton(panel->transform(), "Play", Layout::Centre({400, 200}, {0, -300}), "Play",
              [&] { ++clicks; });
    AddToggle(panel->transform(), "Sound", Layout::Centre({400, 100}, {0, 300}), "Sound", false);
    pf::HeadlessRunner runner(engine_);
    const auto dump = runner.Handle(R"({"cmd":"dump"})");
    // The canvas is the first root object and the menu its first child. The numbers below follow
    // the order in which the elements were added, so a new element belongs after them.
    const auto& menu = dump["state"]["objects"][0]["children"][0];
    EXPECT_EQ(menu["children"][0]["text"], "1250");
    EXPECT_EQ(menu["children"][1]["interactable"], true);
    EXPECT_EQ(menu["children"][2]["isOn"], false);

    const auto located = runner.Handle(R"({"cmd":"locate","path":"Canvas/Menu/Play"})");
    EXPECT_FLOAT_EQ(located["x"].get<float>(), 540);
    // The middle of the button, 300 below the screen's centre: 960 - 300 = 660.
    EXPECT_FLOAT_EQ(located["y"].get<float>(), 660);
    // The command carries the click through by itself; the test steps no frame before it reads the
    // count.
    EXPECT_TRUE(runner.Handle(R"({"cmd":"click","path":"Canvas/Menu/Play"})")["ok"]);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PointerOverInterfaceIsReportedForWorldInput) {
    AddPanel(root(), "Bar", Layout::TopBand(200), Color::Hex(0x222222));
    EventSystem& events = engine_.GetSystem<EventSystem>();
    engine_.input().QueuePointerDown({540, 1850});
    engine_.Step(1 / 60.0f);
    EXPECT_TRUE(events.IsPointerOverGameObject());
    engine_.input().QueuePointerUp({540, 1850});
    // Release and new press are handled in the same step, so the answer has to come from the
    // latest position. The bar covers y from 1720 to 1920: 1850 is on it and 500 is not.
    engine_.input().QueuePointerDown({540, 500});
    engine_.Step(1 / 60.0f);
    EXPECT_FALSE(events.IsPointerOverGameObject());
}

// Canvases are found by what the scene holds now, not by the order they woke in.
TEST_F(UiTest, CanvasesComeBySortingOrderThenHierarchyAndANestedCanvasIsPartOfTheOuter) {
    GameObject* later = CreateCanvas(engine_, "Later");
    GameObject* front = CreateCanvas(engine_, "Front", 5);
    GameObject* nested = CreateCanvas(engine_, "Nested");
    nested->transform()->SetParent(later->transform());
    // Collects anew on each call, so the same check can follow each change to the scene. Elements
    // without a Canvas are left out of the names.
    const auto tops = [&] {
        std::vector<std::string> names;
        for (const CanvasItem& item : CollectCanvasItems(engine_)) {
            if (item.object->GetComponent<Canvas>() != nullptr) names.push_back(item.object->name);
        }
        return names;
    };
    // "Nested" is walked as an element of "Later", so it shows right after it.
    EXPECT_EQ(tops(), (std::vector<std::string>{"Canvas", "Later", "Nested", "Front"}));
    // Moves "Later" and the canvas nested in it ahead of "Canvas". "Front" stays last, since its
    // sorting order of 5 counts before the hierarchy.
    later->transform()->SetAsFirstSibling();
    EXPECT_EQ(tops(), (std::vector<std::string>{"Later", "Nested", "Canvas", "Front"}));
    // Out of its disabled outer canvas it is a canvas of its own, in hierarchy order.
    later->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(tops(), (std::vector<std::string>{"Nested", "Canvas", "Front"}));
    Destroy(front);
    // No frame is stepped after Destroy, so a canvas that is due to go must be left out at once.
    EXPECT_EQ(tops(), (std::vector<std::string>{"Nested", "Canvas"}));
}

class GuiButtonUser : public Component {
public:
    int clicks = 0;
    void Update() override {
        // One call both draws the button and answers whether it was clicked, so it has to be made
        // in every frame in which the button should exist.
        if (GuiButton({100, 100, 300, 120}, "Again")) ++clicks;
    }
};

TEST_F(UiTest, ImmediateButtonAnswersTrueOnceWhenClicked) {
    auto* user = engine_.CreateObject("User")->AddComponent<GuiButtonUser>();
    // Update has to run once before the tap, so that the button is there when the pointer comes
    // down.
    engine_.Step(1 / 60.0f);
    Tap({200, 150});
    // Outside the rectangle, which spans x from 100 to 400, so it must not add a click.
    Tap({600, 150});
    EXPECT_EQ(user->clicks, 1);
    // Update has asked for the button in several frames by now, yet one widget is listed: the list
    // is made afresh and does not grow.
    EXPECT_EQ(engine_.GetSystem<ImmediateGui>().widgets().size(), 1u);
    EXPECT_EQ(engine_.GetSystem<ImmediateGui>().widgets()[0].label, "Again");
}

TEST_F(UiTest, PanelTemplateBuildsADialogUnderTheGivenParent) {
    int closes = 0;
    RegisterPanelTemplate(engine_, "Prefabs/Dialog", [&](GameObject& dialog) {
        AddPanel(dialog.transform(), "Frame", Layout::Centre({800, 600}), Color::Hex(0x334455));
        // Looks up the frame that the line before has just added, so the panel has to be made
        // first.
        AddButton(dialog.transform()->Find("Frame"), "Close", Layout::At({1, 1}, {120, 120}), "X",
                  [&] { ++closes; });
    });
    GameObject* dialog = Instantiate("Prefabs/Dialog", root());
    ASSERT_NE(dialog, nullptr);
    // The object is named after the last part of the template's path.
    EXPECT_EQ(dialog->name, "Dialog");
    const Rect close = *ScreenRectOf(*dialog->transform()->Find("Frame/Close")->gameObject());
    // Taps the middle of the rectangle as it is on screen, so the test does not depend on the
    // numbers of the dialog's layout.
    Tap(close.center());
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace pf::ui
