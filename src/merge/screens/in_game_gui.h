#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
class SkeletonAnimation;
}  // namespace pf

namespace pf::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace pf::ui

namespace pf::merge {

// The price after a trash use: the step is trashPriceAdd when above 20, else 20.
int NextTrashPrice(int price, int priceAdd);
// The price after a hammer use: the step is trashPriceAdd, without a minimum.
int NextHammerPrice(int price, int priceAdd);

// The head-up display of a running game: score, best score, coins, prices, bomb count, pause,
// and the paid trash and hammer actions.
class InGameGUI : public Component {
public:
    static inline Ref<InGameGUI> instance;

    Ref<ui::Text> skillCount;
    Ref<ui::Text> scoreText;
    Ref<ui::Text> highScoreText;
    Ref<ui::Text> coinsText;
    Ref<ui::Text> trashPrice;
    Ref<ui::Text> hammerText;
    Ref<ui::Button> trashButton;
    Ref<GameObject> UIMask;
    Ref<ui::Button> pauseButton;
    Ref<ui::Button> skillButton;
    Ref<GameObject> tip;
    int lastCoins = 0;
    int lastHighScore = 0;
    bool useHammer = false;
    std::vector<Ref<GameObject>> allDice;
    Ref<ui::Button> hammerButton;
    Ref<SkeletonAnimation> dustbin;
    Ref<SkeletonAnimation> shovel;
    Ref<GameObject> shovelTip;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RefreshScore();
    void RefreshHighScore();
    void RefreshCoins();
    void RefreshHanmmerPrice();
    void RefreshTrashPrice();
    void RefreshSkillCount();
    void OnTrashButtonClick();
    void OnCilckHammer();
    void OnPauseButtonClick();
    void OpenStore();
    void OpenUIMask();
    void CloseUIMask();
    void Deactivate();
};

}  // namespace pf::merge
