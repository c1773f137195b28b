/*
 * Shows one banner at a time on a canvas built when needed, while later ones wait in a queue.
 * Update closes a banner whose time is up and opens the next, so it has to be called regularly.
 */
#include "platform/notifications/notification_banner.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::notifications {

namespace {
// Above the scenes' canvases and the cross-promotion layer, below the engine's screen notice.
constexpr int kSortingOrder = 31000;
}  // namespace

void NotificationBanner::Show(const std::string& title, const std::string& text) {
    if (banner_.get() != nullptr) {
        waiting_.push_back({title, text});
        return;
    }
    Open({title, text});
}

void NotificationBanner::Update() {
    // A banner destroyed by anything else counts as gone, so the next one still shows.
    if (banner_.get() != nullptr && engine_.unscaledTime() < until_) return;
    // Past the check above with no banner, there is work only if an entry waits.
    if (banner_.get() == nullptr && waiting_.empty()) return;
    Hide();
    if (waiting_.empty()) return;
    // Copied out first, because pop_front destroys the element.
    const Entry next = waiting_.front();
    waiting_.pop_front();
    Open(next);
}

// Asks the object, not shown_, which keeps its old words when something else destroys the banner.
std::string NotificationBanner::shownTitle() const {
    return banner_.get() != nullptr ? shown_.title : std::string();
}

std::string NotificationBanner::shownText() const {
    return banner_.get() != nullptr ? shown_.text : std::string();
}

void NotificationBanner::Open(const Entry& entry) {
    GameObject* root = ui::CreateCanvas(engine_, "NotificationBanner", kSortingOrder);
    DontDestroyOnLoad(root);
    GameObject* band = ui::AddPanel(root->transform(), "Band", ui::Layout::TopBand(240, 40),
                                    Color::Hex(0x20242c, 0.92f), "rounded_rect");
    ui::AddLabel(band->transform(), "Title", ui::Layout::At({0.5f, 1}, {960, 90}, {0, -20}),
                 entry.title, 46, Color::White(), ui::TextAnchor::MiddleLeft);
    ui::AddLabel(band->transform(), "Text", ui::Layout::At({0.5f, 0}, {960, 110}, {0, 20}),
                 entry.text, 38, Color::Hex(0xdfe3ea), ui::TextAnchor::MiddleLeft);
    banner_ = root;
    shown_ = entry;
    // Time counts from opening, not from queueing: a banner opened at 10.0 stays until the first
    // Update at 14.0 or later.
    until_ = engine_.unscaledTime() + kShowSeconds;
}

void NotificationBanner::Hide() {
    if (GameObject* old = banner_.get()) engine_.DestroyImmediate(old);
    banner_ = nullptr;
    shown_ = {};
}

}  // namespace pf::notifications
