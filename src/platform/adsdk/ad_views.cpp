/*
 * Builds, updates and removes the canvases the simulated SDK draws: the full-screen advertisement,
 * the banner and the inspector panel. Each build function makes a root canvas that survives scene
 * loads, fills it and returns handles to what changes later; the update functions skip a part that
 * no longer exists. Nothing here keeps state between calls, so the caller holds the handles,
 * decides when to update and ends a view with RemoveView.
 */
#include "platform/adsdk/ad_views.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::adsdk {

namespace {

using ui::Layout;

// The standard 320 x 50 banner, scaled to the reference width.
constexpr Vector2 kBannerSize{960, 150};

// The anchor runs from 0 to 1 on both axes, x from left to right and y from bottom to top:
// TopRight is {1, 1}, Bottom is {0.5, 0}. BuildBanner and PlaceBanner both go through here, so a
// moved banner lands where a new one would.
Layout BannerLayout(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return Layout::At({0.5f, 1}, kBannerSize);
        case BannerPosition::Bottom:
            return Layout::At({0.5f, 0}, kBannerSize);
        case BannerPosition::TopLeft:
            return Layout::At({0, 1}, kBannerSize);
        case BannerPosition::TopRight:
            return Layout::At({1, 1}, kBannerSize);
        case BannerPosition::BottomLeft:
            return Layout::At({0, 0}, kBannerSize);
        case BannerPosition::BottomRight:
            return Layout::At({1, 0}, kBannerSize);
        case BannerPosition::Center:
            return Layout::Centre(kBannerSize);
    }
    // A value outside the enumerators lands at the bottom centre.
    return Layout::At({0.5f, 0}, kBannerSize);
}

// Anchors, pivot, size and position are replaced together, because a strip left with some of its
// old values would not sit at the new place.
void ApplyLayout(ui::RectTransform& rect, const Layout& layout) {
    rect.anchorMin = layout.anchorMin;
    rect.anchorMax = layout.anchorMax;
    rect.pivot = layout.pivot;
    rect.sizeDelta = layout.size;
    rect.SetAnchoredPosition(layout.position);
}

GameObject* KeptCanvas(Engine& engine, const std::string& name, int sortingOrder) {
    GameObject* root = ui::CreateCanvas(engine, name, sortingOrder);
    DontDestroyOnLoad(root);
    return root;
}

}  // namespace

OverlayView BuildOverlay(Engine& engine, AdKind kind, const std::string& unitId,
                         std::function<void()> onSkip, std::function<void()> onClose) {
    GameObject* root = KeptCanvas(engine, "AdOverlay", kOverlaySortingOrder);
    Transform* canvas = root->transform();
    ui::AddPanel(canvas, "Backing", Layout::Stretch(), Color::Hex(0x101820, 0.96f), "white");
    ui::AddLabel(canvas, "Title", Layout::At({0.5f, 1}, {1000, 140}, {0, -260}),
                 std::string(AdKindTitle(kind)), 84);
    ui::AddLabel(canvas, "Unit", Layout::At({0.5f, 1}, {1000, 80}, {0, -400}),
                 "Test advertisement: " + unitId, 40, Color::Hex(0xb8c4d0));
    ui::Text* countdown =
        ui::AddLabel(canvas, "Countdown", Layout::Centre({600, 200}), "", 120, Color::White());
    ui::AddedButton close = ui::AddButton(
        canvas, "Close", Layout::At({1, 1}, {220, 120}, {-40, -60}), "Close", std::move(onClose));
    // Close stays hidden until ShowCountdown is told canClose, while the Skip of a rewarded kind
    // can be pressed from the start.
    close.button->gameObject()->SetActive(false);
    if (IsRewardedKind(kind)) {
        ui::AddButton(canvas, "Skip", Layout::At({0.5f, 0}, {420, 140}, {0, 200}), "Skip",
                      std::move(onSkip), Color::Hex(0x6b7785));
    }
    return {root, countdown, close.button->gameObject()};
}

void ShowCountdown(const OverlayView& view, double secondsLeft, bool canClose) {
    if (ui::Text* text = view.countdown.get()) {
        // Rounds up, so 4.2 seconds left reads 5 and 0.3 reads 1; 0 appears only when no time is
        // left.
        text->SetText(std::to_string(static_cast<long long>(std::ceil(secondsLeft))));
    }
    if (GameObject* close = view.close.get()) {
        // The countdown is refreshed every frame, so the button is touched only when its state has
        // to change.
        if (close->activeSelf() != canClose) close->SetActive(canClose);
    }
}

Ref<GameObject> BuildBanner(Engine& engine, const std::string& unitId, BannerPosition position) {
    GameObject* root = KeptCanvas(engine, "AdBanner", kBannerSortingOrder);
    GameObject* strip =
        ui::AddPanel(root->transform(), "Strip", BannerLayout(position), Color::Hex(0xf2c94c));
    ui::AddLabel(strip->transform(), "Text", Layout::Stretch(10), "Test banner: " + unitId, 40,
                 Color::Hex(0x202020));
    // The canvas is returned rather than the strip, so switching it off hides the whole banner.
    return root;
}

void PlaceBanner(GameObject& banner, BannerPosition position) {
    // The name must match the one BuildBanner gives the strip; without a match the banner stays
    // where it is.
    Transform* strip = banner.transform()->Find("Strip");
    if (strip == nullptr) return;
    if (auto* rect = strip->gameObject()->GetComponent<ui::RectTransform>()) {
        ApplyLayout(*rect, BannerLayout(position));
    }
}

InspectorView BuildInspector(Engine& engine, std::function<void()> onClose) {
    GameObject* root = KeptCanvas(engine, "AdInspector", kInspectorSortingOrder);
    // A modal panel: nothing under it takes a touch while it is open.
    ui::AddPanel(root->transform(), "Backing", Layout::Stretch(), Color::Hex(0x000000, 0.6f),
                 "white");
    GameObject* panel =
        ui::AddPanel(root->transform(), "Panel", Layout::Stretch(60), Color::Hex(0x1e2a36, 0.97f));
    ui::AddLabel(panel->transform(), "Title", Layout::At({0.5f, 1}, {900, 120}, {0, -40}),
                 "Ad inspector", 64);
    ui::Text* list = ui::AddLabel(panel->transform(), "List",
                                  Layout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-80, -400}}, "",
                                  36, Color::White(), ui::TextAnchor::UpperLeft);
    ui::AddButton(panel->transform(), "AdInspectorClose",
                  Layout::At({0.5f, 0}, {420, 130}, {0, 60}), "Close", std::move(onClose));
    return {root, list};
}

void ShowListings(const InspectorView& view, const std::vector<AdListing>& listings) {
    ui::Text* list = view.list.get();
    if (list == nullptr) return;
    std::string text;
    for (const AdListing& ad : listings) {
        if (!text.empty()) text += '\n';
        text += std::string(AdKindName(ad.kind)) + "  " + ad.unitId + "  " + ad.state;
    }
    if (text.empty()) text = "No advertisements";
    // This runs every frame while the inspector is open, so the text is set only when a line has
    // changed.
    if (list->text() != text) list->SetText(std::move(text));
}

void RemoveView(Engine& engine, Ref<GameObject>& root) {
    if (GameObject* object = root.get()) {
        object->SetActive(false);
        engine.Destroy(object, 0);
    }
    // Cleared even if the object was already gone, so a caller that tests the handle sees no view
    // and may build a new one.
    root = nullptr;
}

}  // namespace pf::adsdk
