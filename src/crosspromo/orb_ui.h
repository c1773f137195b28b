#pragma once

#include <string>
#include <vector>

#include "crosspromo/more_games_content.h"
#include "platform/core/component.h"
#include "platform/core/engine_context.h"
#include "platform/core/object.h"

namespace pf::crosspromo {

struct InHouseAdsData;

// Shows the cross-promotion surfaces: the big in-house picture (portrait and landscape panels),
// the exit advertisement, the more-games door and a short toast. Hides the banner while the big
// picture covers it and restores it after.
class OrbUI : public Component {
public:
    static inline Ref<OrbUI> instance;
    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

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
};

}  // namespace pf::crosspromo
