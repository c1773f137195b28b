#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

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

class PanelAnimation;

// The values the coins panel shows while it counts: the base (a quarter of the score) first, then
// one more per frame for ceil((target - start) / 3) frames, then the target, which is the award
// the bookkeeping pays: what the panel ends on is what the player gets.
struct CountUp {
    int start;
    int target;
    int steps;
};
CountUp CountUpForScore(int score, bool watchedAds);

// The coins panel at the end of a game: shows the coins earned and counts them up, then hands
// over to the end-of-game bookkeeping and the result panel.
class AccountGameOver : public Component {
public:
    static inline Ref<AccountGameOver> instance;

    Ref<ui::Text> scoreText;
    bool hasWatchingAds = false;
    Ref<GameObject> mask;
    Ref<GameObject> comment;
    std::string commentUrlOfAndroid;
    std::string commentUrlOfIOS;
    Ref<ui::Text> titleText;
    Ref<GameObject> watchAds;
    Ref<GameObject> doubleSign;
    Ref<ui::Text> watchAdsText;
    Ref<PanelAnimation> clips;

    // The counting routine's state.
    float time = 3;
    int start = 0;
    int target = 0;
    float jumpTimes = 0;
    float i = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void EntryAccount();
    void PlayAni();
    void CloseAccountGUI();
    void OpenTheGameOverGUI();
    void DisplayComment();
    void HideComment();
    void WriteComment();
    void WatchAds();
    bool shown() const;

private:
    Routine JumpNumber();
};

}  // namespace pf::merge
