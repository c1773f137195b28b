/*
 * Checks the layer of short messages: Show puts a new toast at the front of ToastList, and
 * stepping frames moves the older ones up and removes each when its time is over. ShowToast hands
 * its text to the current layer, or to the log when there is none. The flag passed along says
 * whether the text is a key into the language table.
 */
#include "hub/ui/toast_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/state/configs.h"
#include "hub/state/hub_test_support.h"
#include "hub/state/language.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {
namespace {

using Texts = std::vector<std::string>;

class ToastManagerTest : public test::HubTest {
protected:
    ToastManager& AddLayer() {
        GameObject* canvas = ui::CreateCanvas(engine(), "Canvas");
        return *AddToastManager(canvas->transform());
    }
    void RunSeconds(float seconds) {
        // Rounds down to whole frames, so the tests check a little after the 2.5 s limit and not
        // right on it.
        engine().StepFrames(static_cast<int>(seconds * engine().targetFrameRate()));
    }
    static float Height(const Ref<Toast>& toast) { return toast->transform()->localPosition().y; }
};

TEST_F(ToastManagerTest, ToastsStackNewestFirstAndVanishAfterTwoAndAHalfSeconds) {
    ToastManager& toasts = AddLayer();
    toasts.Show("first", false);
    RunSeconds(1);
    toasts.Show("second", false);
    EXPECT_EQ(toasts.texts(), (Texts{"second", "first"}));
    // Time for the older toast to reach its raised place.
    RunSeconds(0.25f);
    ASSERT_EQ(toasts.ToastList.size(), 2u);
    EXPECT_FLOAT_EQ(Height(toasts.ToastList[0]), 0);
    EXPECT_FLOAT_EQ(Height(toasts.ToastList[1]), 130) << "one toast's height and 10 above";

    // 1 + 0.25 + 1.35 = 2.6 s for the first toast but only 1.6 s for the second, which needs the
    // further second below.
    RunSeconds(1.35f);  // the first one's 2.5 s are over
    EXPECT_EQ(toasts.texts(), (Texts{"second"}));
    RunSeconds(1);
    EXPECT_TRUE(toasts.texts().empty());
    // A toast leaves the list before its object is gone, so one more frame is run before counting
    // children.
    engine().StepFrames(1);
    EXPECT_EQ(toasts.m_parent->childCount(), 0) << "every toast object is destroyed";
}

TEST_F(ToastManagerTest, ATextKeyShowsItsTextInTheLanguagesFont) {
    // The ninth field holds the Russian text; "hello" in the fourth would show that the language
    // was ignored.
    Configs::TLanguages.Put("TXT_NO_1", {"TXT_NO_1", "", "", "hello", "", "", "", "", "privet"});
    Language::GetInstance().Set(Language::RUSSIAN);
    AddLayer();
    ToastManager::ShowToast("TXT_NO_1", true);
    ToastManager::ShowToast("TXT_NO_1", false);
    ToastManager& toasts = *ToastManager::instance;
    EXPECT_EQ(toasts.texts(), (Texts{"TXT_NO_1", "privet"}));
    // The newest is first, so element 1 is the earlier toast, the one looked up by key.
    EXPECT_EQ(toasts.ToastList[1]->text->font, Language::FONT_RU);
}

TEST_F(ToastManagerTest, WithoutALayerAToastIsLogged) {
    LogCapture log;
    // No layer was added in this test, so the text must survive in the warning.
    ToastManager::ShowToast("lost", false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "lost"));
}

}  // namespace
}  // namespace pf::hub
