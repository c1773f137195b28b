/*
 * Starts a rewarded video marked as the coins kind, and pays 100 diamonds for it or for the
 * welcome bonus, each payment then clearing its own mark on the manager.
 */
#include "ads/videocoins.h"

#include "ads/ad_manager.h"

namespace pf::ads {

namespace {
constexpr int kVideoCoins = 100;
}

void videocoins::watchtocoins() {
    AdManager* manager = AdManager::Instance();
    if (manager == nullptr) return;
    // The reward arrives later, so the type may follow the request.
    manager->ShowRewarded();
    manager->rewardtype = AdManager::kRewardVideoCoins;
}

void videocoins::addcoins() {
    // Paying needs no manager instance; only the clearing below does.
    AdManager::PayDiamonds(kVideoCoins);
    if (AdManager* manager = AdManager::Instance()) manager->rewardtype = AdManager::kRewardNone;
}

void videocoins::addcoins100() {
    AdManager::PayDiamonds(kVideoCoins);
    if (AdManager* manager = AdManager::Instance()) manager->coinsadd = 0;
}

}  // namespace pf::ads
