/*
 * Checks what a press of the back key does, and that ExitGame asks the engine to quit. Listeners
 * call Utils::BackListener in every Update with a page and an action. A press goes to the top
 * dialog if one is open and to the action only if none is. The tests queue the key, run a frame
 * and read the dialog stack and the action counters.
 */
#include "hub/ui/utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/ui/dialog_manager.h"
#include "hub/ui/hub_ui_test_support.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"

namespace pf::hub {
namespace {

// Listens for the back key for a page, as hub pages do (the page is its own object unless set).
class BackListening : public Component {
public:
    // Left empty it means the component's own object; set, it lets an active component listen on
    // behalf of another page.
    Ref<GameObject> page;
    int actions = 0;
    void Update() override {
        Utils::BackListener(page ? page.get() : gameObject(), [this] { ++actions; });
    }
};

class BackKeyTest : public test::HubUiTest {
protected:
    void SetUp() override {
        HubUiTest::SetUp();
        manager = AddDialogManager(canvas());
        page =
            ui::AddElement(canvas(), "page", ui::Layout::Stretch())->AddComponent<BackListening>();
        Frame();
    }
    void PressBack() {
        // One queued key is one press: the frame after it closes nothing more.
        engine().input().QueueKey(KeyCode::Escape);
        Frame();
    }
    GameObject* Show(const std::string& name, bool ignoreBack) {
        GameObject* dialog = ui::AddElement(canvas(), name, ui::Layout::Centre({300, 200}));
        manager->show(dialog, ignoreBack);
        return dialog;
    }
    std::vector<std::string> Open() const {
        std::vector<std::string> names;
        for (const auto& entry : manager->entries()) names.push_back(entry.child->name);
        return names;
    }

    DialogManager* manager = nullptr;
    BackListening* page = nullptr;
};

TEST_F(BackKeyTest, ClosesTheTopDialogOnlyAndWithNoneOpenRunsTheAction) {
    Show("lower", false);
    Show("upper", false);
    PressBack();
    EXPECT_EQ(Open(), std::vector<std::string>{"lower"});
    Frame();
    EXPECT_EQ(Open(), std::vector<std::string>{"lower"}) << "only when pressed";
    PressBack();
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(page->actions, 0);
    PressBack();
    EXPECT_EQ(page->actions, 1);
}

TEST_F(BackKeyTest, ADialogThatIgnoresTheBackKeyStaysAndTheActionWaits) {
    Show("lower", false);
    // Only the top dialog is asked: it keeps the key from "lower" as well, which would have
    // closed.
    Show("upper", true);
    PressBack();
    PressBack();
    EXPECT_EQ(Open(), (std::vector<std::string>{"lower", "upper"}));
    EXPECT_EQ(page->actions, 0);
}

TEST_F(BackKeyTest, OnePressDoesOneThingHoweverManyPagesListen) {
    auto* second =
        ui::AddElement(canvas(), "second", ui::Layout::Stretch())->AddComponent<BackListening>();
    Frame();
    Show("lower", false);
    Show("upper", false);
    // Both listeners run in this same frame. If the first did not use up the press, the second
    // would close "lower" too.
    PressBack();
    EXPECT_EQ(Open(), std::vector<std::string>{"lower"}) << "two pages listen, one dialog closes";
    PressBack();
    PressBack();
    // Three presses: one for each dialog and one for the action. The sum is checked because which
    // of the two pages gets the last press does not matter.
    EXPECT_EQ(page->actions + second->actions, 1);
}

TEST_F(BackKeyTest, AHiddenPageDoesNotListen) {
    GameObject* hidden = ui::AddElement(canvas(), "hidden", ui::Layout::Stretch());
    hidden->SetActive(false);
    // The listener stays on an active object, so it is the hidden page passed to BackListener that
    // must stop the press.
    page->page = hidden;
    Show("dialog", false);
    PressBack();
    EXPECT_EQ(Open(), std::vector<std::string>{"dialog"});
    // With the dialog gone a press would run the action, so this covers the other half of the
    // rule.
    manager->Close();
    PressBack();
    EXPECT_EQ(page->actions, 0);
}

TEST_F(BackKeyTest, ExitGameAsksTheAppToQuit) {
    EXPECT_FALSE(engine().quitRequested());
    // Only a request is recorded, so the test itself runs on.
    Utils::ExitGame();
    EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace pf::hub
