#pragma once

#include <string>
#include <vector>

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

// A capture of the screen shared with the language entry "share_title" (the result panels'
// share buttons); a scene without the device services logs it and shares nothing.
void ShareScreenshot();

// The result panel: the game's score, merges, coins and best score; restart, home and store.
class ShareGUI : public Component {
public:
    static inline Ref<ShareGUI> instance;

    std::string facebookLink;
    Ref<ui::Text> ScoreText;
    Ref<ui::Text> coinsText;
    Ref<ui::Text> mergedText;
    Ref<ui::Text> score;
    Ref<ui::Text> merged;
    Ref<ui::Image> levelCircleFilled;
    Ref<ui::Button> restart;
    Ref<ui::Button> home;
    Ref<GameObject> zumbrel;
    Ref<ui::Button> store;
    std::vector<Ref<ui::Button>> shareButtons;
    Ref<GameObject> UIMask;
    Ref<ui::Text> HighScore;
    std::string moreSprite;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Activete();
    void Deactivate();
    void OnCilckRestartButton();
    void OnClickHomeButton();
    void OpenStore();
    void OnFacebookComment();
    // Button sound; shares a capture of the screen with the language entry "share_title".
    void OnShareButtonClick();
    void OnShareFacebookClick() {}
};

}  // namespace pf::merge
