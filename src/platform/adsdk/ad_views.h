#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/adsdk/ad_sdk.h"
#include "platform/core/object.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::ui {
class Text;
}

namespace pf::adsdk {

// What the simulated SDK draws: root canvases kept across scene loads, above every scene's own
// canvases and the app's notice band, the inspector above a full-screen advertisement, which is
// above the banners.
inline constexpr int kBannerSortingOrder = 32100;
inline constexpr int kOverlaySortingOrder = 32200;
inline constexpr int kInspectorSortingOrder = 32300;

// A full-screen advertisement: "AdOverlay" with a backing over the whole screen that takes every
// touch, "Title", "Countdown", "Close" (inactive until it may close) and, for rewarded kinds,
// "Skip".
struct OverlayView {
    Ref<GameObject> root;
    Ref<ui::Text> countdown;
    Ref<GameObject> close;
};
OverlayView BuildOverlay(Engine& engine, AdKind kind, const std::string& unitId,
                         std::function<void()> onSkip, std::function<void()> onClose);
void ShowCountdown(const OverlayView& view, double secondsLeft, bool canClose);

// A banner: the strip "AdBanner" at its position.
Ref<GameObject> BuildBanner(Engine& engine, const std::string& unitId, BannerPosition position);
void PlaceBanner(GameObject& banner, BannerPosition position);

// The developer panel "AdInspector": one line per advertisement and "AdInspectorClose".
struct InspectorView {
    Ref<GameObject> root;
    Ref<ui::Text> list;
};
InspectorView BuildInspector(Engine& engine, std::function<void()> onClose);
void ShowListings(const InspectorView& view, const std::vector<AdListing>& listings);

// Takes a view off the screen at once and frees it at the frame's end: a view's own button may be
// what removes it.
void RemoveView(Engine& engine, Ref<GameObject>& root);

}  // namespace pf::adsdk
