#include "crosspromo/orb_ui.h"

namespace pf::crosspromo {

void OrbUI::ResetStatics() {}
void OrbUI::Awake() {}
void OrbUI::OnDestroy() {}
void OrbUI::ShowToastMsg(const std::string&) {}
void OrbUI::DisableToastMessage() {}
void OrbUI::ShowMoreGames() {}
void OrbUI::ShowExitAd() {}
void OrbUI::ShowBigAd() {}
bool OrbUI::IsBigAdActive() const {
    return false;
}
void OrbUI::SetMoreGames() {}
void OrbUI::SetLinkAndImage(MoreGamesContent&, const InHouseAdsData&, bool) {}
void OrbUI::HideBannerForOverlapping() {}
void OrbUI::ShowBannerIfWasShowing() {}
void OrbUI::ButtonCloseBigAd() {}
void OrbUI::ButtonCloseMoreGames() {}
void OrbUI::ButtonCloseExitPic() {}
bool OrbUI::IsPortrait() const {
    return true;
}

}  // namespace pf::crosspromo
