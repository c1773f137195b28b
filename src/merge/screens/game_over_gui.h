#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
}

namespace pf::ui {
class Image;
class Text;
}  // namespace pf::ui

namespace pf::merge {

// The second result panel, with the level and a screenshot thumbnail; the flow does not open it.
class GameOverGUI : public Component {
public:
    Ref<ui::Text> coinsText, levelText, mergedText, scoreText;
    Ref<ui::Image> levelCircleFilled;
    Ref<GameObject> screenshotImage;

    void Start() override;
    void Update() override;

    void Activate();
    void Deactivate();
    void OnRestartButtonClick();
    void OnHomeButtonClick();
    void OnShareButtonClick();
    void OnShareFacebookClick() {}
};

}  // namespace pf::merge
