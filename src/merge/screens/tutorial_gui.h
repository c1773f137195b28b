#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
}

namespace pf::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace pf::ui

namespace pf::merge {

class SliderController;

// The tutorial panel of four pages, each shown once at its trigger; any tap closes it.
class TutorialGUI : public Component {
public:
    static inline Ref<TutorialGUI> instance;

    std::string tutorialShownKey = "TUTORIALSHOWN";
    Ref<GameObject> pager1, pager2, pager3, pager4;
    Ref<ui::Text> img1Text1, img1Text2, img1Text3;
    Ref<ui::Text> img2text;
    Ref<ui::Text> img3text;
    Ref<GameObject> mask;
    Ref<ui::Text> shovelTutoriaText1, shovelTutoriaText2;
    // The introduction's page slider. A press on it is a swipe through the pictures, not a
    // close; a tap on it (a press that never became a drag) closes the panel like any other.
    Ref<SliderController> pageSlider;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Activate();
    bool tutorialShown() const;
    void ShowPager2();
    void ShowPager3();
    void ShowPager4();
    void Deactivate();
    void OnCloseButtonClick();
    // Whether the press of this frame went down on the page slider.
    bool PressIsOnPageSlider() const;

private:
    void ShowOnly(int page);
    long long openedFrame_ = -1;
};

}  // namespace pf::merge
