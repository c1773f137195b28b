/*
 * Checks the stack of open dialogs: show puts a dialog into a mask of its own on top, Close takes
 * the top one away, and isIgnoreBack answers for whichever is on top. The tests show plain panels
 * and then step frames, since presses, the pop-in animation and the removal of closed objects are
 * checked after the engine has run. A button beneath the dialogs tells whether a press gets past
 * the masks.
 */
#include "hub/ui/dialog_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hub/ui/hub_ui_test_support.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

class DialogManagerTest : public test::HubUiTest {
protected:
    void SetUp() override {
        HubUiTest::SetUp();
        // Added before the manager, so that the masks lie over it.
        ui::AddButton(canvas(), "Below", ui::Layout::Centre({400, 200}), "Below",
                      [this] { ++belowClicks; });
        manager = AddDialogManager(canvas());
    }
    GameObject* MakeDialog(const std::string& name) {
        // Placed 500 off the centre, clear of the button: a press in the middle that does not
        // reach the button was taken by a mask, not by the dialog's panel.
        return ui::AddPanel(canvas(), name, ui::Layout::Centre({300, 200}, {0, 500}),
                            Color::White());
    }
    std::vector<std::string> Open() const {
        std::vector<std::string> names;
        // Entries run from the bottom to the top, so the last name is the dialog that Close takes.
        for (const auto& entry : manager->entries()) names.push_back(entry.child->name);
        return names;
    }

    DialogManager* manager = nullptr;
    int belowClicks = 0;
};

TEST_F(DialogManagerTest, EachDialogPopsInInsideAMaskThatTakesThePresses) {
    EXPECT_EQ(DialogManager::instance.get(), manager);
    GameObject* first = MakeDialog("first");
    GameObject* second = MakeDialog("second");
    manager->show(first, false);
    manager->show(second, true);

    ASSERT_EQ(Open(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(manager->IsShow());
    EXPECT_TRUE(manager->isIgnoreBack()) << "answers for the top dialog";
    for (const auto& entry : manager->entries()) {
        GameObject* mask = entry.parent.get();
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(mask->activeInHierarchy());
        EXPECT_EQ(mask->transform()->parent(), manager->m_parent.get());
        EXPECT_EQ(entry.child->transform()->parent(), mask->transform());
    }
    EXPECT_NE(manager->entries()[0].parent, manager->entries()[1].parent);
    EXPECT_EQ(Effects().played(), (std::vector<std::string>{"popup", "popup"}));

    // Read before any frame has run: show itself sets the starting size.
    EXPECT_FLOAT_EQ(second->transform()->localScale().x, 0.5f);
    // It grows to 1.1 in 0.2 s, then settles to 1 in 0.1 s.
    float nearestToGrown = 1;
    // 30 frames are 0.5 s, well past the 0.3 s of the animation. The peak may fall between two
    // frames, so the closest approach to 1.1 is kept and compared with a tolerance.
    for (int i = 0; i < 30; ++i) {
        Frame();
        nearestToGrown =
            std::min(nearestToGrown, std::abs(second->transform()->localScale().x - 1.1f));
    }
    EXPECT_LT(nearestToGrown, 0.01f);
    EXPECT_FLOAT_EQ(second->transform()->localScale().x, 1.0f);

    Tap({540, 960});
    EXPECT_EQ(belowClicks, 0) << "the masks are over the button";
    manager->Close();
    manager->Close();
    Frame();
    Tap({540, 960});
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(DialogManagerTest, CloseTakesOnlyTheTopDialogAndThenRunsTheCallback) {
    GameObject* first = MakeDialog("first");
    GameObject* second = MakeDialog("second");
    manager->show(first, false);
    manager->show(second, false);
    // A Ref turns false once its object is destroyed, so it can be tested after the close, when a
    // plain pointer could not.
    const Ref<GameObject> secondMask = manager->entries().back().parent;
    const Ref<GameObject> secondRef = second;

    std::vector<std::string> seenByCallback;
    // The callback copies the stack as it is at that moment, which shows the order of popping and
    // calling.
    manager->Close([&] { seenByCallback = Open(); });
    EXPECT_EQ(seenByCallback, std::vector<std::string>{"first"}) << "popped before the callback";
    Frame();
    EXPECT_FALSE(secondMask) << "the mask goes";
    EXPECT_FALSE(secondRef) << "and the dialog with it";
    EXPECT_TRUE(first->activeInHierarchy());

    manager->Close();
    EXPECT_FALSE(manager->IsShow());
    EXPECT_FALSE(manager->isIgnoreBack());
    bool ran = false;
    // On an empty stack the callback is dropped, so work that must happen in any case cannot
    // depend on it.
    manager->Close([&] { ran = true; });
    EXPECT_FALSE(ran) << "nothing to close, nothing to call back";
}

TEST_F(DialogManagerTest, ADialogThatCannotBeShownLeavesTheStackAsItWas) {
    GameObject* open = MakeDialog("open");
    manager->show(open, false);
    GameObject* openMask = manager->entries().back().parent.get();
    GameObject* tornDown = MakeDialog("tornDown");
    Destroy(tornDown);

    LogCapture log;
    // In turn: null, a dialog already open, the mask of an open dialog, a destroyed object, and
    // two objects that hold the masks and so cannot be put inside one.
    for (GameObject* refused : {static_cast<GameObject*>(nullptr), open, openMask, tornDown,
                                canvas()->gameObject(), manager->gameObject()}) {
        manager->show(refused, true);
        ASSERT_EQ(Open(), std::vector<std::string>{"open"})
            << (refused != nullptr ? refused->name : "null");
        // Each refused call passes true, so false here shows that the flag of the open dialog was
        // not overwritten.
        EXPECT_FALSE(manager->isIgnoreBack());
    }
    // One warning for each of the six refusals.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
    EXPECT_EQ(open->transform()->parent(), openMask->transform());
    EXPECT_EQ(manager->m_parent->childCount(), 2) << "the template and one mask";
}

}  // namespace
}  // namespace pf::hub
