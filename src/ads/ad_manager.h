#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
}
namespace pf::ui {
class Text;
}

namespace pf::ads {

// The app's advertising manager: counts the app's starts, greets the player with the welcome or
// welcome-back pop-up after the start-up advertisements, shows rewarded videos for the games and
// the hub and pays what the pending `rewardtype` names once a video has paid, runs the countdown
// pop-up before an interstitial and opens the store page for rating. It asks for advertisements
// only through OrbBridge. One instance, kept across scene loads with its pop-ups; a second one
// destroys its object when it wakes. Publishes the dump section "adManager".
class AdManager : public Component {
public:
    // Stored ints: the app's starts, and 1 once the player opened the store page to rate.
    static constexpr const char* kSessionCountKey = "sessioncount";
    static constexpr const char* kRateClickKey = "Rateclick";

    // What a paid rewarded video pays (`rewardtype`).
    static constexpr int kRewardNone = 0;
    static constexpr int kRewardVideoCoins = 1;
    static constexpr int kRewardFinishDialog = 3;
    static constexpr int kRewardMiniGame1 = 4;
    static constexpr int kRewardWelcomeBack = 100;
    static constexpr int kRewardWelcomeDouble = 101;
    static constexpr int kRewardCountdownVideo = 102;

    // The task every diamond payment here counts one step of.
    static constexpr int kVideoTaskId = 100105;

    static inline Ref<AdManager> _instance;
    // Actions of the reward types other parts of the app own (3: the hub's finish dialog, 4:
    // mini-game 1); each registers its own and sets `rewardtype` back when it has paid.
    static inline std::map<int, std::function<void()>> rewardActions;

    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // The live manager; when none is registered, the first AdManager of the scene; else null.
    static AdManager* Instance();

    // Scene settings.
    std::string PackageName;
    // The maker's developer page in the store.
    std::string MoregamesLink;
    Ref<GameObject> Ratepopup, Welcomepopup, Welcomebackpoup, Rewardinterpopup;
    Ref<GameObject> loadingimage;
    Ref<GameObject> nothanksbtn;
    Ref<ui::Text> countdown;

    int rewardtype = kRewardNone;
    int Rewardintertype = 0;
    bool Showmainad = false;
    int countnum = 5;
    int coinsadd = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void callbonus();
    void welcomeclaim();
    void welcome2xclaim();
    void welcomebackclaim();
    void welcomebackvideo();
    void nothanksbtnactive();

    void ShowRewarded();
    void Showrewardinterstitialad();
    void OnRewardedEarned();

    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();

    void Showrewardintpopup();
    void countdownstart();
    void closerewardintpopup();
    void showrewardadinpopup();

    void CallMenu();
    void RateUS();
    void ShowMoregames();

    // Which pop-ups are on screen, by name (the dump's "popups").
    std::map<std::string, bool> ShownPopups() const;

    // Pays diamonds with the purse animation and counts the step of the video task.
    static void PayDiamonds(int value);

private:
    void AllowMainAd() { Showmainad = true; }

    bool duplicate_ = false;
    // The scene the loading cover went up in; it comes down once another scene runs.
    std::string coverScene_;
    InspectorSection section_;
};

}  // namespace pf::ads
