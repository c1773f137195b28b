#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pf::hub {

class GameList;
class PageView;

// The hub's controller: the top bar (level, experience bar, rolling diamond counter), the bottom
// buttons and the one page shown at a time, the gem flight, the level-up and the props panel.
// Pages other than the game list are made from their templates ("Prefabs/<page>") on first use
// and kept.
class MainScene : public Component {
public:
    static inline Ref<MainScene> instance;
    static void ResetStatics() { instance.reset(); }
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    static constexpr const char* kGuideKey = "LocalData_guide_game01";
    static constexpr int kGemCount = 10;

    std::map<std::string, Ref<GameObject>> nodes;
    std::string curBtnType = "main";
    Ref<ui::Text> txt_lv;
    Ref<ui::Image> img_exp;
    Ref<GameObject> icon_gem, txt_diamond;
    Ref<GameObject> icon_ads;
    Ref<ui::Text> txt_ads_timer;
    Ref<GameObject> panel_cotent, panel_handle, panel_top, panel_maxTop;
    Ref<ui::RectTransform> m_btn_achiev, m_btn_task, m_btn_activity, m_btn_start, m_btn_skin,
        m_btn_video, m_txt_videoTimer, Dailybonus_btn, m_img_buttons;
    Ref<GameObject> gamelist, content;
    Ref<PageView> gameview;
    Ref<GameList> gameContral;
    std::map<std::string, Vector2> m_nodesPositions;
    Ref<GameObject> m_splash;
    int music_sound = 0;

    // Where the maker's page and the feedback mail go (settings of the scene).
    std::string developerPageUrl;
    std::string mailAddress;
    std::string mailSubject;
    // The prop of mini-game 1 in hand (1 to 3), which that game sets while it runs.
    std::function<int()> game1PropNumber;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void onClickBottom(const std::string& type);
    void OnClickStartGame(int id);
    void OnClickPageButton(const std::string& name, int value);
    void OnClickSetting();
    void onClickAds();
    void OnClickFacebook();
    void OnClickMail();
    void OnClickVideo();
    void ClearLocalData();
    void OnClickExpButton(int value);

    void OnGetDiamond(int num, bool isPlayAni);
    void OnConsumeGEM(int num);
    void OnAddExp(bool isLevelUp);
    void OnDoClickBottomButton();
    void OnDoUseProps(bool isDel, const std::vector<Ref<GameObject>>& objs);
    void OnRefreshAdsTimer(const std::string& timer, bool isWatch);

    void PlayGEMAni(std::function<void()> callback);
    void ShowLevelUp();
    void LoadDiamondUI();
    void LoadExpUI();
    void DoPageOutAni();
    void DoPageInAni();
    void HideOther();

    // The pages made so far and the one shown, for the dump.
    int gemsFlying() const { return gemsFlying_; }
    std::string shownPage() const;

private:
    // The page's object: the registered one, else made from its template under the page parent.
    GameObject* PageObject(const std::string& type);
    void MoveTo(const Ref<ui::RectTransform>& element, Vector2 to, float seconds);
    void RegisterPages();
    void SubscribeEvents();
    void CoverWithSplash();
    nlohmann::json Describe() const;

    std::vector<Subscription> subscriptions_;
    InspectorSection section_;
    InspectorSection rewardsSection_;
    int gemsFlying_ = 0;
    std::string videoTimerText_;
};

}  // namespace pf::hub
