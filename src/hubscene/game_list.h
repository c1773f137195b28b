#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace pf::hub {

// The game list: the carousel's three mini-games with their best scores, the first-run guide,
// and the loader that shows a started mini-game in the content area with the return button.
class GameList : public Component {
public:
    static inline Ref<GameList> instance;
    static void ResetStatics() { instance.reset(); }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // Carousel page → mini-game id (0: none), and each mini-game's template.
    static int GameIdOfPage(int pageIdx);
    static const char* TemplateOf(int gameId);

    Ref<GameObject> gamelist, content;
    std::map<int, Ref<GameObject>> m_gameDict;
    Ref<GameObject> m_video;
    Ref<ui::Text> m_videoTimer;
    Ref<GameObject> m_btn_return;
    Ref<GameObject> m_maxNumber01, m_maxNumber02, m_maxNumber03;
    Ref<ui::Text> m_txt_maxScore01, m_txt_maxScore02, m_txt_maxScore03;
    Ref<GameObject> m_node001, m_node002, m_arrow, m_img_finger, m_img_arrow;
    Ref<GameObject> m_record_number, m_savePage2Block;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void LoadGame(int id, int value, bool isPageIn);
    void OnClickReturn();
    void OnClickAds();
    void StopGuideAni();
    void ShowTopBtn();
    void HideTopBtn();
    void RefreshMaxScore(const std::vector<std::string>& array);
    void OnRefreshAdsTimer(const std::string& timer, bool isWatch);
    // Leaves the running mini-game for the carousel.
    void OnGoHome();

    // The mini-game shown in the content area, or 0.
    int runningGame() const;
    bool guidePlaying() const { return guide_.IsActive(); }

private:
    // The three best scores as the profile stores them.
    void ShowStoredBestScores();
    void PulseVideoButton();

    std::vector<Subscription> subscriptions_;
    Sequence guide_;
    Sequence videoPulse_;
    int shownGame_ = 0;
};

}  // namespace pf::hub
