#include "ads/ad_manager.h"

#include <utility>

#include "ads/ad_texts.h"
#include "ads/orb_bridge.h"
#include "ads/videocoins.h"
#include "ads/xml_menu.h"
#include "hub/state/global_event_handle.h"
#include "hub/state/gm.h"
#include "hub/state/language.h"
#include "platform/app/application.h"
#include "platform/core/bind.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/single_instance.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace pf::ads {
namespace {

constexpr float kNoThanksDelay = 3.0f;
constexpr float kMainAdHold = 15.0f;
constexpr float kCountdownFirstStep = 1.0f;
constexpr float kCountdownStep = 0.5f;
constexpr int kCountdownStart = 5;
constexpr int kMenuBuildIndex = 1;

AdManager* FindInScene() {
    for (GameObject* root : Engine::current().roots()) {
        if (root->destroyPending()) continue;
        if (auto* manager = root->GetComponentInChildren<AdManager>(true)) return manager;
    }
    return nullptr;
}

}  // namespace

void AdManager::ResetStatics() {
    _instance.reset();
    rewardActions.clear();
}

AdManager* AdManager::Instance() {
    if (AdManager* live = _instance.get()) return live;
    return FindInScene();
}

void AdManager::PayDiamonds(int value) {
    hub::GM::GetInstance().AddDiamond(value, true);
    hub::GlobalEventHandle::EmitAddTaskHandle(kVideoTaskId, 1, true);
}

void AdManager::Awake() {
    duplicate_ = !ClaimSingleInstance(*this, _instance, KeptAcrossLoads::Yes);
    if (duplicate_) return;
    // The start scene pays before the hub's bootstrap loads the profile: a payment into an
    // unloaded profile would overwrite the stored balance with the payment alone.
    hub::GM::GetInstance().LoadLocalData();
    if (!PlayerPrefs::HasKey(kSessionCountKey)) PlayerPrefs::SetInt(kSessionCountKey, 0);
    if (!PlayerPrefs::HasKey(kRateClickKey)) PlayerPrefs::SetInt(kRateClickKey, 0);
    PlayerPrefs::SetInt(kSessionCountKey, PlayerPrefs::GetInt(kSessionCountKey, 0) + 1);
    Showmainad = true;

    BindMethod("countdownstart", [this] { countdownstart(); });
    BindMethod("nothanksbtnactive", [this] { nothanksbtnactive(); });
    BindMethod("AllowMainAd", [this] { AllowMainAd(); });

    section_ = InspectorSection("adManager", [this] {
        nlohmann::json popups = nlohmann::json::object();
        for (const auto& [name, shown] : ShownPopups()) popups[name] = shown;
        const ui::Text* label = countdown.get();
        return nlohmann::json{{"sessioncount", PlayerPrefs::GetInt(kSessionCountKey, 0)},
                              {"Rateclick", PlayerPrefs::GetInt(kRateClickKey, 0)},
                              {"rewardtype", rewardtype},
                              {"Rewardintertype", Rewardintertype},
                              {"coinsadd", coinsadd},
                              {"countnum", countnum},
                              {"Showmainad", Showmainad},
                              {"popups", std::move(popups)},
                              {"countdownText", label != nullptr ? label->text() : ""},
                              {"sequenceStep", XMLMenu::sequenceStep}};
    });
}

void AdManager::Update() {
    // The cover stays up while the menu scene loads and comes down once another scene runs.
    if (!coverScene_.empty() && SceneManager::activeSceneName() != coverScene_) {
        coverScene_.clear();
        SetActive(loadingimage, false);
    }
}

void AdManager::OnDestroy() {
    if (!duplicate_ && _instance.get() == this) _instance.reset();
}

std::map<std::string, bool> AdManager::ShownPopups() const {
    std::map<std::string, bool> shown = {
        {"Welcomepopup", IsActiveInHierarchy(Welcomepopup)},
        {"Welcomebackpoup", IsActiveInHierarchy(Welcomebackpoup)},
        {"Ratepopup", IsActiveInHierarchy(Ratepopup)},
        {"Rewardinterpopup", IsActiveInHierarchy(Rewardinterpopup)},
        {"loadingimage", IsActiveInHierarchy(loadingimage)},
        {"nothanksbtn", IsActiveInHierarchy(nothanksbtn)},
        {"splashimage", IsActiveInHierarchy(XMLMenu::Splash())},
    };
    return shown;
}

void AdManager::callbonus() {
    const int sessions = PlayerPrefs::GetInt(kSessionCountKey, 0);
    if (sessions == 1) {
        SetActive(Welcomepopup, true);
    } else if (sessions > 1) {
        SetActive(Welcomebackpoup, true);
        // The decline waits, so that the video is the first thing the player reads.
        SetActive(nothanksbtn, false);
        CancelInvoke("nothanksbtnactive");
        Invoke("nothanksbtnactive", kNoThanksDelay);
    }
}

void AdManager::welcomeclaim() {
    // A double claim whose video was closed early goes with its pop-up: left pending, a later
    // video would pay it and take the player back to the logo scene.
    if (rewardtype == kRewardWelcomeDouble) rewardtype = kRewardNone;
    PayDiamonds(50);
    SetActive(Welcomepopup, false);
    CallMenu();
}

void AdManager::welcome2xclaim() {
    rewardtype = kRewardWelcomeDouble;
    ShowRewarded();
}

void AdManager::welcomebackclaim() {
    if (rewardtype == kRewardWelcomeBack) rewardtype = kRewardNone;
    SetActive(Welcomebackpoup, false);
    CallMenu();
}

void AdManager::welcomebackvideo() {
    rewardtype = kRewardWelcomeBack;
    ShowRewarded();
}

void AdManager::nothanksbtnactive() {
    SetActive(nothanksbtn, true);
}

void AdManager::ShowRewarded() {
    OrbBridge::ShowRewardedVideo(BindRef(this, &AdManager::OnRewardedEarned));
}

void AdManager::Showrewardinterstitialad() {
    OrbBridge::ShowRewardedVideo(BindRef(this, &AdManager::OnRewardedEarned));
}

void AdManager::OnRewardedEarned() {
    // Each check reads rewardtype as the ones before it left it.
    if (rewardtype == kRewardWelcomeBack) {
        SetActive(Welcomebackpoup, false);
        coinsadd = 1;
        rewardtype = kRewardNone;
        CallMenu();
    }
    if (rewardtype == kRewardWelcomeDouble) {
        coinsadd = 1;
        SetActive(Welcomepopup, false);
        rewardtype = kRewardNone;
        CallMenu();
    }
    if (rewardtype == kRewardCountdownVideo) {
        closerewardintpopup();
        rewardtype = kRewardNone;
        // A watched video pays nothing here, but it is one of the videos the task counts.
        hub::GlobalEventHandle::EmitAddTaskHandle(kVideoTaskId, 1, true);
    }
    // Rewardintertype stays 1 after the countdown's interstitial, which no player chose for a
    // reward: no later video pays a bonus for it.
    if (rewardtype == kRewardVideoCoins) videocoins::addcoins();
    for (const int type : {kRewardFinishDialog, kRewardMiniGame1}) {
        if (rewardtype != type) continue;
        const auto action = rewardActions.find(type);
        if (action != rewardActions.end() && action->second) {
            const std::function<void()> pay = action->second;
            pay();
        } else {
            Log::Warning("A video paid for reward type " + std::to_string(type) +
                         ", which nothing pays yet; it stays pending");
        }
    }
}

void AdManager::ShowInterstitial() {
    if (!Showmainad) return;
    OrbBridge::ShowInterstialAdOnlyText();
    Showmainad = false;
    Log::Error("Show Ad");
    Invoke("AllowMainAd", kMainAdHold);
}

void AdManager::ShowBanner() {
    OrbBridge::ShowBanner();
}

void AdManager::HideBanner() {
    OrbBridge::HideBanner();
}

void AdManager::Showrewardintpopup() {
    SetActive(Rewardinterpopup, true);
    CancelInvoke("countdownstart");
    Invoke("countdownstart", kCountdownFirstStep);
}

void AdManager::countdownstart() {
    --countnum;
    if (ui::Text* label = countdown.get()) {
        label->SetText(hub::Language::GetText(texts::kCountdown) + std::to_string(countnum));
    }
    CancelInvoke("countdownstart");
    if (countnum != 0) {
        Invoke("countdownstart", kCountdownStep);
        return;
    }
    closerewardintpopup();
    Rewardintertype = 1;
    OrbBridge::ShowInterstitialAd();
}

void AdManager::closerewardintpopup() {
    CancelInvoke("countdownstart");
    countnum = kCountdownStart;
    SetActive(Rewardinterpopup, false);
}

void AdManager::showrewardadinpopup() {
    // The countdown waits while the video plays: reaching 0 behind it would ask for an
    // interstitial over the video the player chose.
    CancelInvoke("countdownstart");
    rewardtype = kRewardCountdownVideo;
    ShowRewarded();
}

void AdManager::CallMenu() {
    SetActive(loadingimage, true);
    coverScene_ = SceneManager::activeSceneName();
    SceneManager::LoadScene(kMenuBuildIndex);
}

void AdManager::RateUS() {
    Application::OpenURL(OrbBridge::urlPlayStore + PackageName);
    PlayerPrefs::SetInt(kRateClickKey, 1);
}

void AdManager::ShowMoregames() {
    Application::OpenURL(MoregamesLink);
}

}  // namespace pf::ads
