#pragma once

#include <string>
#include <vector>

#include "crosspromo/more_games_content.h"
#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"

namespace pf {
class Engine;
}

namespace pf::crosspromo {

struct InHouseAdsData;

// Shows the cross-promotion surfaces: the big in-house picture (portrait and landscape panels),
// the exit advertisement, the more-games door and a short toast. Hides the banner while the big
// picture covers it and restores it after. Kept across scene loads; a second one destroys itself
// when it wakes.
class OrbUI : public Component {
public:
    static inline Ref<OrbUI> instance;
    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    // How long a toast stays after its last message.
    static constexpr float kToastSeconds = 2.0f;

    Ref<GameObject> objToastMsg;
    Ref<ui::Text> textToastMsg;
    // A banner was visible before a big picture covered it.
    bool loadBannerOnClose = false;
    bool isInitializeMGContent = false;
    MoreGamesContent bigAdContentP;
    MoreGamesContent bigAdContentL;

    void Awake() override;
    void OnDestroy() override;

    void ShowToastMsg(const std::string& msg);
    void DisableToastMessage();
    void ShowMoreGames();
    void ShowExitAd();
    void ShowBigAd();
    bool IsBigAdActive() const;
    void SetMoreGames();
    void SetLinkAndImage(MoreGamesContent& content, const InHouseAdsData& data, bool enableRect);
    void HideBannerForOverlapping();
    void ShowBannerIfWasShowing();
    void ButtonCloseBigAd();
    void ButtonCloseMoreGames();
    void ButtonCloseExitPic();
    bool IsPortrait() const;

    // The store page of a promoted app: the facade's store link prefix and the app's id.
    static std::string StoreLink(const std::string& appid);

private:
    bool duplicate_ = false;
};

// Builds the cross-promotion interface of a scene: a canvas above the scene's own with the
// portrait and landscape big-picture panels and the toast, all hidden, and its OrbUI. The first
// one of a run is kept across scene loads; the ones later scenes build go when they wake.
GameObject* CreateOrbUI(Engine& engine);

}  // namespace pf::crosspromo
