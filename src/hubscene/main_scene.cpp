/*
 * Runs the hub's main screen: it opens pages, starts mini-games and keeps the diamond, experience
 * and video displays up to date. Button presses and global events meet in onClickBottom, which
 * swaps pages, and OnClickStartGame, which hands the chosen game to GameList. Pages live in the
 * nodes map and are made on first use. Start has to record the resting positions of the bars
 * before anything moves them, since the page-in and page-out moves are both worked out from those
 * positions. Balances and levels are read back from GM rather than taken from event arguments.
 */
#include "hubscene/main_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "ads/ad_manager.h"
#include "ads/orb_bridge.h"
#include "ads/videocoins.h"
#include "hub/rewards/rewards.h"
#include "hub/state/audio_manager.h"
#include "hub/state/configs.h"
#include "hub/state/constant.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/state/language.h"
#include "hub/timer/ads_manager.h"
#include "hub/timer/ads_util.h"
#include "hub/timer/global_timer.h"
#include "hub/ui/dialog_manager.h"
#include "hub/ui/overlay_number.h"
#include "hub/ui/page_view.h"
#include "hub/ui/toast_manager.h"
#include "hubscene/game_list.h"
#include "hubscene/skins/skin_status.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/single_instance.h"
#include "platform/log/log.h"
#include "platform/net/http_client.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"

namespace pf::hub {
namespace {

// Each name is both a key in nodes and, except for "main", the name of the page's template.
constexpr std::array<const char*, 8> kPages = {"main",     "achive",  "task",   "skin",
                                               "activity", "setting", "G00103", "G003"};
constexpr const char* kButtonSound = "sound_eff_button";
constexpr const char* kCoinSound = "sound_eff_coin";
constexpr const char* kLevelUpSound = "sound_eff_levelUp";
// Page-out offsets are added to the resting position: the first two along x, the skin offset along
// y. The page-in value is a speed, so the duration depends on the distance still to cover.
constexpr float kPageOutBars = -500.0f;
constexpr float kPageOutVideo = 300.0f;
constexpr float kPageOutSkin = -300.0f;
constexpr float kPageInSpeed = 1000.0f;
constexpr float kGemSeconds = 0.8f;
constexpr float kGemSpacing = 0.01f;
constexpr float kSplashFade = 0.5f;
constexpr float kLevelUpEffectSeconds = 5.0f;
constexpr std::array<const char*, 3> kPropTips = {"TXT_NO_50039", "TXT_NO_50040", "TXT_NO_50041"};

GameObject* Live(const Ref<GameObject>& object) {
    return object.get();
}

std::string TemplatePath(const std::string& page) {
    // "main" maps to Prefabs/gamelist; another name is used as it is, so "task" gives
    // Prefabs/task.
    return "Prefabs/" + (page == "main" ? std::string("gamelist") : page);
}

void PlayEffect(const char* sound) {
    AudioManager::GetInstance().PlayEffect(sound);
}

}  // namespace

void MainScene::Awake() {
    ClaimSingleInstance(*this, instance, KeptAcrossLoads::No);
    // This callback captures the bare this pointer, which is why OnDestroy replaces the section
    // with an empty one. The rewards callback below captures nothing.
    section_ = InspectorSection("hub", [this] { return Describe(); });
    rewardsSection_ = InspectorSection("rewards", [] {
        nlohmann::json rewards = DescribeRewards();
        rewards["skins"] = DescribeSkins();
        rewards["language"] = Language::GetInstance().Id();
        return rewards;
    });
}

void MainScene::Start() {
    // Has to come before HideOther further down: it records where the bars rest, and recording
    // them after they had moved would make the shifted place their home.
    RegisterPages();
    LoadDiamondUI();
    LoadExpUI();
    if (GameObject* gem = Live(icon_gem)) {
        DOTween::Sequence()
            .Append(DOScale(gem->transform(), 1.1f, 1.0f).SetEase(Ease::Linear))
            .Append(DOScale(gem->transform(), 1.0f, 1.0f).SetEase(Ease::Linear))
            .SetLoops(-1);
    }
    // With a saved game, GameList opens straight into the board, so the bars start out of the way.
    if (GM::GetInstance().isSavedGame()) HideOther();
    ads::OrbBridge::ShowBanner();
    SubscribeEvents();
    CoverWithSplash();

    ads::AdManager* manager = ads::AdManager::Instance();
    if (manager != nullptr && manager->coinsadd == 1) ads::videocoins::addcoins100();
    Log::Error(std::to_string(GM::GetInstance().Lv()) + "...........Level Number");
}

void MainScene::OnDestroy() {
    subscriptions_.clear();
    section_ = InspectorSection();
    rewardsSection_ = InspectorSection();
    // A duplicate that is being destroyed must not clear the pointer to the scene that holds the
    // claim.
    if (instance.get() == this) instance.reset();
}

void MainScene::OnApplicationPause(bool paused) {
    if (paused) {
        // Both times are recorded on pause as well as on quit, because a mobile system may end a
        // paused app without a quit call.
        GlobalTimer::GetInstance().TrackTotalTime();
        GlobalTimer::GetInstance().TrackMiniTime();
    } else {
        AdsManager::GetInstance().PlayTransiformGroundAds();
    }
}

void MainScene::OnApplicationQuit() {
    GlobalTimer::GetInstance().TrackTotalTime();
    GlobalTimer::GetInstance().TrackMiniTime();
}

void MainScene::RegisterPages() {
    for (const char* page : kPages) {
        // Reserves an empty slot without overwriting a page that is already set.
        if (!nodes.contains(page)) nodes[page] = nullptr;
    }
    // Adopts a game list already placed under the panel, so PageObject finds it and does not make
    // a second one.
    if (GameObject* parent = Live(panel_cotent); parent != nullptr && !nodes["main"]) {
        if (Transform* list = parent->transform()->Find("gamelist")) {
            nodes["main"] = list->gameObject();
        }
    }
    // Eight positions are recorded, though the page moves use just four of them: buttons, skin,
    // video and videoTime.
    const std::array<std::pair<const char*, Ref<ui::RectTransform>>, 8> resting = {{
        {"buttons", m_img_buttons},
        {"start", m_btn_start},
        {"skin", m_btn_skin},
        {"task", m_btn_task},
        {"activity", m_btn_activity},
        {"achiev", m_btn_achiev},
        {"video", m_btn_video},
        {"videoTime", m_txt_videoTimer},
    }};
    for (const auto& [name, element] : resting) {
        if (ui::RectTransform* rect = element.get())
            m_nodesPositions[name] = rect->anchoredPosition();
    }
}

void MainScene::SubscribeEvents() {
    const Ref<MainScene> self(this);
    // Turns a member function into an event handler that forwards its arguments only while the
    // scene is alive, which spares each subscription from repeating the check.
    const auto with = [self](auto action) {
        return [self, action](auto&&... args) {
            if (MainScene* live = self.get()) (live->*action)(args...);
        };
    };
    subscriptions_.emplace_back(GlobalEventHandle::GetDiamondHandle,
                                with(&MainScene::OnGetDiamond));
    subscriptions_.emplace_back(GlobalEventHandle::ConsumeDiamondHandle,
                                with(&MainScene::OnConsumeGEM));
    subscriptions_.emplace_back(GlobalEventHandle::AddExpHandle, with(&MainScene::OnAddExp));
    subscriptions_.emplace_back(GlobalEventHandle::DoClickBottom,
                                with(&MainScene::OnDoClickBottomButton));
    subscriptions_.emplace_back(GlobalEventHandle::DoUseProps, with(&MainScene::OnDoUseProps));
    subscriptions_.emplace_back(GlobalEventHandle::AdsHandle, with(&MainScene::OnRefreshAdsTimer));
    subscriptions_.emplace_back(GlobalEventHandle::OnClickPageButtonHandle,
                                with(&MainScene::OnClickPageButton));
    // The carousel reports clicks through a plain callback instead of a global event, so it needs
    // its own liveness check.
    if (PageView* carousel = gameview.get()) {
        carousel->OnClickHandle = [self](int id) {
            if (MainScene* live = self.get()) live->OnClickStartGame(id);
        };
    }
}

void MainScene::CoverWithSplash() {
    GameObject* splash = Live(m_splash);
    if (splash == nullptr) return;
    AudioManager::GetInstance().PauseBgMusic();
    splash->SetActive(true);
    auto* cover = splash->GetComponent<ui::Image>();
    // Shared by both ways out: after the fade, or at once when the splash has no image to fade.
    // Either way the splash is hidden and the audio, paused above, is started again.
    const auto done = [splash = Ref<GameObject>(splash)] {
        if (GameObject* live = splash.get()) live->SetActive(false);
        AudioManager::GetInstance().Start();
    };
    if (cover == nullptr) {
        done();
        return;
    }
    DOFade(cover, 0.0f, kSplashFade).OnComplete(done);
}

void MainScene::LoadDiamondUI() {
    if (GameObject* counter = Live(txt_diamond)) {
        if (auto* number = counter->GetComponent<OverlayNumber>()) {
            number->SetStartNumber(GM::GetInstance().Diamond());
        }
    }
}

void MainScene::LoadExpUI() {
    GM& gm = GM::GetInstance();
    if (ui::Text* level = txt_lv.get()) level->SetText(std::to_string(gm.Lv()));
    ui::Image* bar = img_exp.get();
    const TPlayer* record = Configs::TPlayers.Find(gm.Lv());
    // The level text is already updated at this point; without a bar or a table row for the level,
    // the bar keeps its last fill.
    if (bar == nullptr || record == nullptr) return;
    const int need = record->Exp;
    // The fill is the share of the experience needed at this level: 30 of 120 gives 0.25. A need
    // of zero or less counts as full, which avoids a division by zero, and the next line caps any
    // surplus at 1.
    const float fill = need > 0 ? static_cast<float>(gm.Exp()) / static_cast<float>(need) : 1.0f;
    bar->SetFillAmount(std::min(fill, 1.0f));
}

void MainScene::onClickBottom(const std::string& type) {
    if (GameList* list = gameContral.get()) list->StopGuideAni();
    // Pressing the current tab again does nothing, except on "main" while the game list is hidden:
    // that press leaves the mini-game and slides the bars back in.
    if (type == curBtnType) {
        GameObject* list = Live(gamelist);
        if (type == "main" && list != nullptr && list->activeSelf() == false) {
            GlobalEventHandle::EmitDoGoHome();
            DoPageInAni();
        }
        return;
    }
    curBtnType = type;
    // Hides every existing page before showing the chosen one, so the order of these two steps
    // matters: reversed, the new page would be hidden as well.
    for (auto& [name, page] : nodes) {
        if (GameObject* shown = page.get()) shown->SetActive(false);
    }
    if (GameObject* page = PageObject(type)) page->SetActive(true);
    if (type != "main") {
        // Other pages push the bars aside. Returning to "main" brings them back unless a saved
        // game exists, in which case they stay where they are.
        DoPageOutAni();
    } else if (!GM::GetInstance().isSavedGame()) {
        DoPageInAni();
    }
    PlayEffect(kButtonSound);
}

GameObject* MainScene::PageObject(const std::string& type) {
    // Returns the kept page if it is still alive; otherwise a new one is made and stored, so a
    // destroyed page is rebuilt on its next visit. Callers must accept null when the template is
    // missing or cannot be instantiated.
    if (GameObject* page = nodes[type].get()) return page;
    GameObject* parent = Live(panel_cotent);
    const std::string path = TemplatePath(type);
    if (!Engine::current().HasTemplate(path)) {
        Log::Warning("hub: the page \"" + type + "\" has no template " + path);
        return nullptr;
    }
    GameObject* made = Instantiate(path, parent != nullptr ? parent->transform() : nullptr);
    if (made == nullptr) return nullptr;
    made->name = type;
    nodes[type] = made;
    return made;
}

void MainScene::MoveTo(const Ref<ui::RectTransform>& element, Vector2 to, float seconds) {
    ui::RectTransform* rect = element.get();
    if (rect == nullptr) return;
    // Stops an earlier move first, or an unfinished slide would go on pulling the element away
    // from its new place.
    DOTween::Kill(rect->transform());
    if (seconds <= 0) {
        rect->SetAnchoredPosition(to);
        return;
    }
    // Keeps the current z, so the slide changes x and y only.
    DOLocalMove(rect->transform(), {to.x, to.y, rect->transform()->localPosition().z}, seconds);
}

void MainScene::DoPageOutAni() {
    const auto rest = [this](const char* name) { return m_nodesPositions[name]; };
    // Targets are measured from the resting place, not from the current one, so calling this twice
    // in a row does not push anything further out. Zero seconds makes it a jump instead of a
    // slide.
    MoveTo(m_img_buttons, rest("buttons") + Vector2{kPageOutBars, 0}, 0);
    MoveTo(m_btn_video, rest("video") + Vector2{kPageOutVideo, 0}, 0);
    MoveTo(m_txt_videoTimer, rest("videoTime") + Vector2{kPageOutVideo, 0}, 0);
    MoveTo(m_btn_skin, rest("skin") + Vector2{0, kPageOutSkin}, 0);
}

void MainScene::DoPageInAni() {
    const std::array<std::pair<const char*, Ref<ui::RectTransform>>, 4> moved = {{
        {"buttons", m_img_buttons},
        {"video", m_btn_video},
        {"videoTime", m_txt_videoTimer},
        {"skin", m_btn_skin},
    }};
    for (const auto& [name, element] : moved) {
        ui::RectTransform* rect = element.get();
        if (rect == nullptr) continue;
        const Vector2 to = m_nodesPositions[name];
        const Vector2 from = rect->anchoredPosition();
        const float distance = std::hypot(to.x - from.x, to.y - from.y);
        // Time is distance divided by speed: a bar 500 units away takes 0.5 s, the video button at
        // 300 takes 0.3 s. An element already at rest gets 0 s, which MoveTo treats as a direct
        // placement.
        MoveTo(element, to, distance / kPageInSpeed);
    }
}

void MainScene::HideOther() {
    DoPageOutAni();
}

void MainScene::OnClickPageButton(const std::string& name, int value) {
    if (name == "Game01" || name == "Game03") {
        // Set before starting so that a later press on "main" counts as a repeat press, which is
        // the branch that leads out of a running game.
        curBtnType = "main";
        OnClickStartGame(name == "Game01" ? 1 : value);
        return;
    }
    onClickBottom(name);
}

void MainScene::OnClickStartGame(int id) {
    GameList* list = gameContral.get();
    if (list != nullptr) list->StopGuideAni();
    const PageView* carousel = gameview.get();
    // The game comes from the carousel page, not from the id argument. The id is passed on to
    // LoadGame as its value, or sends game 3 to its own page when it is 0.
    const int gameId = GameList::GameIdOfPage(carousel != nullptr ? carousel->pageIdx : 0);
    if (gameId == 0) return;
    // Game 3 without a value opens page "G003" first; a call with a nonzero id skips that page and
    // goes on to load the board.
    if (gameId == 3 && id == 0) {
        onClickBottom("G003");
        return;
    }
    // Game 1 is held back until the stored guide flag is nonzero; until then the press opens page
    // "G00103" instead.
    if (gameId == 1 && PlayerPrefs::GetInt(kGuideKey, 0) == 0) {
        onClickBottom("G00103");
        return;
    }
    if (GameObject* shown = Live(gamelist)) shown->SetActive(false);
    // The content area has to be active before LoadGame below, which then shows the return button
    // and hides the banner.
    if (GameObject* area = Live(content)) area->SetActive(true);
    // The main page may have been hidden by onClickBottom while another page was open, so it is
    // switched on again here.
    if (GameObject* page = nodes["main"].get()) page->SetActive(true);
    if (list != nullptr) list->LoadGame(gameId, id, true);
    DoPageOutAni();
    PlayEffect(kButtonSound);
}

void MainScene::OnClickSetting() {
    PlayEffect(kButtonSound);
    DialogManager* dialogs = DialogManager::instance.get();
    if (dialogs != nullptr && Engine::current().HasTemplate("Prefabs/setting")) {
        if (GameObject* dialog = Instantiate("Prefabs/setting")) dialogs->show(dialog, false);
    } else {
        Log::Warning("hub: the settings dialog has no template Prefabs/setting");
    }
    // Requested whether or not the dialog could be opened.
    ads::OrbBridge::ShowInterstitialAd();
}

void MainScene::onClickAds() {
    GM::GetInstance().AddDiamond(50, true);
    GlobalEventHandle::EmitAddTaskHandle(ads::AdManager::kVideoTaskId, 1, true);
}

void MainScene::OnClickVideo() {
    PlayEffect(kButtonSound);
    AdsManager::GetInstance().Play(AdsManager::AdType::Stimulate, {}, {},
                                   Constant::CONSATNT_VEDIO_AWARDS, {});
}

void MainScene::OnClickFacebook() {
    // An empty address turns the button into a no-op.
    if (!developerPageUrl.empty()) Application::OpenURL(developerPageUrl);
}

void MainScene::OnClickMail() {
    if (mailAddress.empty()) return;
    // The subject is a setting: encoded, so that its spaces and marks stay inside the subject.
    Application::OpenURL("mailto:" + mailAddress +
                         "?subject=" + net::EncodeFormComponent(mailSubject));
}

void MainScene::ClearLocalData() {
    // Stored values are wiped before GM is reset and initialized again. The two displays are
    // redrawn last because they read their numbers from GM.
    PlayerPrefs::DeleteAll();
    GM::ResetInstance();
    GM::GetInstance().Init();
    LoadDiamondUI();
    LoadExpUI();
}

void MainScene::OnClickExpButton(int /*value*/) {
    PlayerPrefs::DeleteAll();
}

void MainScene::OnGetDiamond(int /*num*/, bool isPlayAni) {
    PlayEffect(kCoinSound);
    // The balance is sampled when the event arrives. If gems are flying, the counter waits for the
    // last of them and then rolls to this sampled value.
    const int balance = GM::GetInstance().Diamond();
    const Ref<GameObject> counter = txt_diamond;
    const auto roll = [counter, balance] {
        if (GameObject* live = counter.get()) {
            if (auto* number = live->GetComponent<OverlayNumber>()) number->setNum(balance);
        }
    };
    if (isPlayAni) {
        PlayGEMAni(roll);
    } else {
        roll();
    }
}

void MainScene::OnConsumeGEM(int /*num*/) {
    PlayEffect(kCoinSound);
    if (GameObject* counter = Live(txt_diamond)) {
        if (auto* number = counter->GetComponent<OverlayNumber>()) {
            number->setNum(GM::GetInstance().Diamond());
        }
    }
}

void MainScene::PlayGEMAni(std::function<void()> callback) {
    GameObject* layer = Live(panel_maxTop);
    GameObject* icon = Live(icon_gem);
    // Without a layer, an icon or the gem template there is nothing to animate, but the callback
    // still runs so that the counter gets its new value.
    if (layer == nullptr || icon == nullptr ||
        !Engine::current().HasTemplate("Prefabs/effect/eff_gem")) {
        if (callback) callback();
        return;
    }
    // Every gem counts itself out on arrival; the last one runs the callback.
    auto left = std::make_shared<int>(kGemCount);
    const Ref<MainScene> self(this);
    const Ref<GameObject> target(icon);
    const Ref<GameObject> parent(layer);
    // Raised for the whole batch up front and lowered by one per arrival, so it also covers gems
    // still waiting for their turn.
    gemsFlying_ += kGemCount;
    for (int i = 0; i < kGemCount; ++i) {
        DOTween::Sequence()
            .AppendInterval(kGemSpacing * static_cast<float>(i))
            .AppendCallback([self, target, parent, left, callback] {
                GameObject* layerNow = parent.get();
                GameObject* iconNow = target.get();
                GameObject* gem = layerNow != nullptr
                                      ? Instantiate("Prefabs/effect/eff_gem", layerNow->transform())
                                      : nullptr;
                // Has to run exactly once for each gem, including those that cannot fly; a missed
                // call would keep the count above zero and the callback would never run.
                const auto arrive = [self, left, callback] {
                    if (MainScene* live = self.get()) --live->gemsFlying_;
                    if (--*left == 0 && callback) callback();
                };
                if (gem == nullptr || iconNow == nullptr) {
                    arrive();
                    return;
                }
                // Scatters the starting points around the layer's origin so that the gems do not
                // overlap in a single spot.
                gem->transform()->SetLocalPosition({static_cast<float>(Random::Range(-80, 80)),
                                                    static_cast<float>(Random::Range(0, 80)), 0});
                gem->transform()->SetLocalScale({0.8f, 0.8f, 1});
                const Ref<GameObject> flying(gem);
                // The destination is read at launch, so a gem in flight does not follow the icon
                // if it moves.
                DOMove(gem->transform(), iconNow->transform()->position(), kGemSeconds)
                    .SetEase(Ease::InBack)
                    .OnComplete([flying, arrive] {
                        if (GameObject* live = flying.get()) Destroy(live);
                        arrive();
                    });
            });
    }
}

void MainScene::OnAddExp(bool isLevelUp) {
    LoadExpUI();
    if (isLevelUp) ShowLevelUp();
}

void MainScene::ShowLevelUp() {
    DialogManager* dialogs = DialogManager::instance.get();
    // The dialog, the effect and the sound are independent: a missing template drops its own part
    // and the rest still goes ahead.
    if (dialogs != nullptr && Engine::current().HasTemplate("Prefabs/LevelUp")) {
        if (GameObject* dialog = Instantiate("Prefabs/LevelUp")) dialogs->show(dialog, false);
    } else {
        Log::Warning("hub: the level-up dialog has no template Prefabs/LevelUp");
    }
    if (Engine::current().HasTemplate("Prefabs/effect/eff_levelup")) {
        GameObject* parent = Live(panel_maxTop);
        if (GameObject* effect = Instantiate("Prefabs/effect/eff_levelup",
                                             parent != nullptr ? parent->transform() : nullptr)) {
            // Delayed destruction: the effect plays for five seconds and is then removed without
            // further bookkeeping.
            Destroy(effect, kLevelUpEffectSeconds);
        }
    }
    PlayEffect(kLevelUpSound);
}

void MainScene::OnDoClickBottomButton() {
    onClickBottom("main");
}

void MainScene::OnDoUseProps(bool isDel, const std::vector<Ref<GameObject>>& objs) {
    GameObject* panel = Live(panel_handle);
    if (panel == nullptr) return;
    // isDel true hides the panel and ends there; false shows it and moves the given objects under
    // it.
    panel->SetActive(!isDel);
    if (isDel) return;
    for (const Ref<GameObject>& object : objs) {
        if (GameObject* moved = object.get()) moved->transform()->SetParent(panel->transform());
    }
    Transform* tips = panel->transform()->Find("txt_tips");
    if (tips == nullptr) return;
    if (auto* group = tips->gameObject()->GetComponent<ui::CanvasGroup>()) {
        // The fade below loops without end, so an earlier one is stopped and the alpha set back to
        // full before a new one begins.
        DOTween::Kill(group);
        group->alpha = 1;
        const Ref<ui::CanvasGroup> faded(group);
        const auto fadeTo = [faded](float alpha) {
            return DOTween::To([faded] { return faded.get() != nullptr ? faded->alpha : 1.0f; },
                               [faded](float a) {
                                   if (ui::CanvasGroup* live = faded.get()) live->alpha = a;
                               },
                               alpha, 1.0f, faded);
        };
        // One cycle lasts two seconds: a second down to half opacity and a second back up.
        DOTween::Sequence().Append(fadeTo(0.5f)).Append(fadeTo(1.0f)).SetLoops(-1);
    }
    // The running mini-game 1 says which of its props is in hand.
    GameList* list = gameContral.get();
    // Stays 0, which leaves the tip text as it is, unless mini-game 1 is running and the
    // game1PropNumber callback is set.
    const int prop =
        list != nullptr && list->runningGame() == 1 && game1PropNumber ? game1PropNumber() : 0;
    if (prop >= 1 && prop <= 3) {
        if (auto* text = tips->gameObject()->GetComponent<LanguageComponent>()) {
            // Props count from 1 and the table from 0, so prop 2 shows "TXT_NO_50040".
            text->SetText(kPropTips[static_cast<size_t>(prop - 1)]);
        }
    }
}

void MainScene::OnRefreshAdsTimer(const std::string& timer, bool /*isWatch*/) {
    // Kept for Describe; the visible label is updated by GameList from the same event.
    videoTimerText_ = timer;
}

std::string MainScene::shownPage() const {
    return curBtnType;
}

nlohmann::json MainScene::Describe() const {
    nlohmann::json created = nlohmann::json::array();
    for (const auto& [name, page] : nodes) {
        // Slots that were reserved but hold no live page are left out, so this lists the pages
        // that exist now, not all known names.
        if (page.get() != nullptr) created.push_back(name);
    }
    GM& gm = GM::GetInstance();
    const GameList* list = gameContral.get();
    const PageView* carousel = gameview.get();
    // Read from the label itself, so it can differ from the balance reported under "diamond" while
    // gems are flying or the counter is rolling.
    std::string diamondShown;
    if (GameObject* counter = txt_diamond.get()) {
        if (auto* label = counter->GetComponent<ui::Text>()) diamondShown = label->text();
    }
    float expFill = 0;
    if (const ui::Image* bar = img_exp.get()) expFill = bar->fillAmount();

    nlohmann::json dialogs = nlohmann::json::array();
    if (DialogManager* stack = DialogManager::instance.get()) {
        for (const auto& entry : stack->entries()) {
            GameObject* child = entry.child.get();
            // An entry whose dialog object is gone still appears, with an empty name, so the list
            // keeps the stack's length.
            dialogs.push_back({{"name", child != nullptr ? child->name : ""},
                               {"isIgnoreBack", entry.isIgnoreBack}});
        }
    }
    nlohmann::json toasts = nlohmann::json::array();
    if (ToastManager* manager = ToastManager::instance.get()) {
        for (const std::string& text : manager->texts()) toasts.push_back(text);
    }
    nlohmann::json result = {
        {"curBtnType", curBtnType},
        {"pages", {{"created", created}, {"shown", curBtnType}}},
        {"pageIdx", carousel != nullptr ? carousel->pageIdx : 0},
        {"gameRunning", list != nullptr ? list->runningGame() : 0},
        {"diamondShown", diamondShown},
        {"diamond", gm.Diamond()},
        {"level", gm.Lv()},
        {"expFill", expFill},
        {"dialogs", dialogs},
        {"toasts", toasts},
        {"gemsFlying", gemsFlying_},
        {"videoTimerText", videoTimerText_},
        {"LocalData_Timer", PlayerPrefs::GetString("LocalData_Timer", "-1")},
    };
    const AdsManager& gate = AdsManager::GetInstance();
    result["isWatch"] = gate.IsWatch();
    const GlobalTimer& clock = GlobalTimer::GetInstance();
    result["lastReset"] = clock.m_saveTimer.ToIsoString();
    result["gameTotalTime"] = clock.m_gameTotalTime;
    result["gameMiniTime"] = clock.m_gameMiniTime;
    const std::optional<int> simulator = AdsUtil::SimulatorCounter();
    // Without a simulator counter the field is a JSON null, which keeps it distinct from a counter
    // of 0.
    result["adSimulator"] = simulator ? nlohmann::json{{"counter", *simulator}} : nlohmann::json();
    return result;
}

}  // namespace pf::hub
