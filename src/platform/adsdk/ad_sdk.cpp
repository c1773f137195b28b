/*
 * Answers questions about an AdKind without keeping any state: two switches give its name and its
 * title, and two predicates sort the kinds. The returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "platform/adsdk/ad_sdk.h"

namespace pf::adsdk {

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::InterstitialOnlyText:
            return "interstitialOnlyText";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::RewardedInterstitial:
            return "rewardedInterstitial";
        case AdKind::AppOpen:
            return "appOpen";
    }
    // Reached only by a value that matches no enumerator, such as a cast integer.
    return "unknown";
}

std::string_view AdKindTitle(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::InterstitialOnlyText:
            return "Text interstitial";
        case AdKind::Rewarded:
            return "Rewarded video";
        case AdKind::RewardedInterstitial:
            return "Rewarded interstitial";
        case AdKind::AppOpen:
            return "App open";
    }
    return "Advertisement";
}

bool IsFullScreen(AdKind kind) {
    // A kind added later counts as full-screen unless it is excluded here.
    return kind != AdKind::Banner;
}

bool IsRewardedKind(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

}  // namespace pf::adsdk
