/*
 * Fills and shows the tutorial panel and closes it on a tap or key. Start sets three captions
 * once, while the ShowPager methods switch the page through ShowOnly and then set that page's
 * text. Activate and ShowOnly both store the current frame in openedFrame_, which Update compares
 * before it reads any input. Update and the close button both end in Deactivate.
 */
#include "merge/screens/tutorial_gui.h"

#include "merge/board/sounds_manager.h"
#include "merge/screens/gui_manager.h"
#include "merge/screens/language_helper.h"
#include "merge/screens/slider_controller.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

std::string Caption(const char* first, const char* second) {
    return LanguageHelper::GetString(first, "") + "\n" + LanguageHelper::GetString(second, "");
}

void SetText(const Ref<ui::Text>& text, const std::string& value) {
    if (ui::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void TutorialGUI::Awake() {
    instance = this;
}

void TutorialGUI::OnDestroy() {
    // Clears the reference only while it still names this panel, so one that has since taken over
    // in Awake stays reachable.
    if (instance.get() == this) instance.reset();
}

void TutorialGUI::Start() {
    SetText(img1Text1, Caption("tl1_1", "tl1_2"));
    SetText(img1Text2, Caption("tl2_1", "tl2_2"));
    SetText(img1Text3, Caption("tl3_1", "tl3_2"));
}

void TutorialGUI::Update() {
    // The press that opened the panel is not the one that closes it.
    if (Time::frameCount() == openedFrame_) return;
    // The back key is the screen manager's, which closes this panel with it.
    const bool backKey = GUIManager::instance && Input::GetKeyDown(KeyCode::Escape);
    // With a GUIManager present, Escape sets backKey and the last clause is false; without one,
    // Escape closes the panel here.
    const bool otherKey = Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return) ||
                          Input::GetKeyDown(KeyCode::Other) ||
                          (Input::GetKeyDown(KeyCode::Escape) && !backKey);
    const bool press = Input::GetMouseButtonDown(0) && !PressIsOnPageSlider();
    if (otherKey || press) Deactivate();
}

bool TutorialGUI::PressIsOnPageSlider() const {
    SliderController* slider = pageSlider.get();
    // A missing or hidden slider claims no press, so the tap closes the panel.
    if (slider == nullptr || !slider->gameObject()->activeInHierarchy()) return false;
    GameObject* pressed = ui::EventSystem::current().pressedObject();
    // The press may land on a child of the slider, so the walk climbs the parents until it meets
    // the slider or runs out; a press on no object ends it at once.
    for (Transform* t = pressed != nullptr ? pressed->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (t == slider->transform()) return true;
    }
    return false;
}

void TutorialGUI::Activate() {
    PlayerPrefs::SetInt(tutorialShownKey, 1);
    openedFrame_ = Time::frameCount();
    gameObject()->SetActive(true);
}

bool TutorialGUI::tutorialShown() const {
    return PlayerPrefs::GetInt(tutorialShownKey, 0) != 0;
}

void TutorialGUI::ShowOnly(int page) {
    openedFrame_ = Time::frameCount();
    gameObject()->SetActive(true);
    const Ref<GameObject>* pages[] = {&pager1, &pager2, &pager3, &pager4};
    for (int p = 0; p < 4; ++p) {
        // Pages count from 1 and the array from 0: page 2 switches on index 1, pager2, and
        // switches the other three off.
        if (GameObject* go = pages[p]->get()) go->SetActive(p + 1 == page);
    }
}

void TutorialGUI::ShowPager2() {
    ShowOnly(2);
    SetText(img2text, Caption("tl4_1", "tl4_2"));
}

void TutorialGUI::ShowPager3() {
    ShowOnly(3);
    SetText(img3text, Caption("tl5_1", "tl5_2"));
}

void TutorialGUI::ShowPager4() {
    ShowOnly(4);
    SetText(shovelTutoriaText1, LanguageHelper::GetString("shovelText1", ""));
    SetText(shovelTutoriaText2, LanguageHelper::GetString("shovelText2", ""));
}

void TutorialGUI::Deactivate() {
    if (GUIManager* gui = GUIManager::instance.get()) gui->CloseMask();
    // Runs after CloseMask, so the mask is switched off here only if it is still active, for
    // example when there is no GUIManager.
    if (GameObject* m = mask.get(); m != nullptr && m->activeSelf()) m->SetActive(false);
    gameObject()->SetActive(false);
}

void TutorialGUI::OnCloseButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Deactivate();
}

}  // namespace pf::merge
