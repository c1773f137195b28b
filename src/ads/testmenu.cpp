/*
 * Forwards the test screen's start and its button actions to the shared advertising manager; when
 * there is no manager, each call does nothing.
 */
#include "ads/testmenu.h"

#include "ads/ad_manager.h"

namespace pf::ads {

void testmenu::Start() {
    if (AdManager* manager = AdManager::Instance()) manager->ShowBanner();
}

void testmenu::Showmainad() {
    if (AdManager* manager = AdManager::Instance()) manager->ShowInterstitial();
}

void testmenu::showrewardad() {
    if (AdManager* manager = AdManager::Instance()) manager->ShowRewarded();
}

void testmenu::showrewardinterstitialad() {
    if (AdManager* manager = AdManager::Instance()) manager->Showrewardinterstitialad();
}

}  // namespace pf::ads
