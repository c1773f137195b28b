/*
 * Declares the title panel component and a free function that turns a level into a badge picture
 * and scale. The panel keeps references to its texts, images and buttons, and other panels reach
 * it through a static instance. Besides its own controls it carries state that others read: the
 * store looks at RankIsOpen to choose what it shows.
 */
#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace pf

namespace pf::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace pf::ui

namespace pf::merge {

// The level badge: which of the seven pictures and its scale.
struct LevelBadge {
    int sprite;
    float scale;
};
LevelBadge BadgeForLevel(int level);

// The title panel: best score, coins, level with its ring and badge, and the menu buttons.
class MainMenuGUI : public Component {
public:
    // The store tests this for null before use, so it also opens in a scene that has no menu.
    static inline Ref<MainMenuGUI> instance;

    Ref<GameObject> settingsGUI;
    Ref<GameObject> friendRankGUI;
    Ref<ui::Image> levelLogo;
    Ref<ui::Button> playButton;
    Ref<ui::Button> shoppingButton;
    Ref<ui::Button> LeaderBoardButton;
    Ref<ui::Button> zumbrelButton;
    Ref<ui::Button> settingButton;
    bool isSetting = false;
    Ref<ui::Text> scoreText;
    Ref<ui::Text> coinsText;
    Ref<ui::Text> levelText;
    // Read by Store::OpenStore: when true the store hides its invite object and coins image, when
    // false it writes its login text.
    bool RankIsOpen = false;
    Ref<ui::Image> levelCircleFilled;
    Ref<GameObject> UIMask;
    std::string zumbrelLinkInAndroid;
    std::string zumbrelLinkInIOS;
    // Seven slots, so valid indexes run from 0 to 6.
    std::array<std::string, 7> levelSprite;
    int currentHighScore = 0;
    Ref<Transform> chinesePanel;
    bool skip = false;
    Ref<SkeletonAnimation> screenFly;
    Ref<GameObject> screenFlyGUI;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Activate();
    void Deactivate();
    void RefreshHighScore();
    void RefreshCoins();
    void setLevelLogo();
    void OnPlayButtonClick();
    void OnSettingsButtonClick();
    void onLeaderboardButtonClick();
    void OnFacebookButtonClick();
    void LinkZumbrelInIOS();
    void OpenUIMask();
    void CloseUIMask();
    void OpenSFGUI() {}
    void CloseSFGUI();
    void SaveScore() {}
};

}  // namespace pf::merge
