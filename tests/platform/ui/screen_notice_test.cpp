#include "platform/ui/screen_notice.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace pf::ui {
namespace {

// The notice is the app's own word to the player: over every scene, through a scene load, and
// gone after its time in real seconds even while the game's clock stands still.
TEST(ScreenNotice, StaysOverScenesForItsRealTimeThenGoes) {
    Engine engine;
    engine.RegisterScene("First", 0, [](Engine& e) { e.CreateObject("FirstThing"); });
    engine.RegisterScene("Second", 1, [](Engine& e) { e.CreateObject("SecondThing"); });
    engine.LoadSceneNow("First");
    auto& notice = engine.GetSystem<ScreenNotice>();
    EXPECT_EQ(notice.shown(), "");

    notice.Show("Progress cannot be saved", 1.0);
    engine.SetTimeScale(0);  // a paused game
    engine.Step(1 / 60.0f);
    ASSERT_EQ(notice.shown(), "Progress cannot be saved");
    GameObject* root = engine.FindActive("ScreenNotice");
    ASSERT_NE(root, nullptr);
    Transform* text = root->transform()->Find("Band/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject()->GetComponent<Text>()->text(), "Progress cannot be saved");

    engine.LoadSceneNow("Second");
    engine.Step(1 / 60.0f);
    EXPECT_EQ(notice.shown(), "Progress cannot be saved") << "a scene load keeps it";

    for (int i = 0; i < 60; ++i) engine.Step(1 / 60.0f);
    EXPECT_EQ(notice.shown(), "");
    EXPECT_EQ(engine.FindActive("ScreenNotice"), nullptr);

    notice.Show("first", 5.0);
    notice.Show("second", 5.0);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(notice.shown(), "second") << "a new notice replaces the one shown";
}

}  // namespace
}  // namespace pf::ui
