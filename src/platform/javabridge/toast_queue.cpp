/*
 * Puts queued messages on screen one at a time, each on a canvas of its own. Enqueue stores a
 * message and shows it at once when nothing is up; otherwise it waits until Update, which has to
 * be called regularly, finds the current one's time over. The flag up_, not the view, says whether
 * a toast is showing, so the timing goes on even if the view was destroyed elsewhere.
 */
#include "platform/javabridge/toast_queue.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"

namespace pf::java {

namespace {
// Above the scenes' canvases and the app's own notice band.
constexpr int kSortingOrder = 32001;
}  // namespace

ToastQueue::~ToastQueue() {
    Hide();
}

void ToastQueue::Enqueue(std::string text, double seconds) {
    waiting_.push_back({std::move(text), seconds});
    if (!up_) ShowNext();
}

void ToastQueue::Update() {
    if (up_ && engine_.unscaledTime() >= until_) {
        Hide();
        ShowNext();
    }
}

void ToastQueue::ShowNext() {
    // up_ is still false on this path, so the next Enqueue shows its message at once.
    if (waiting_.empty()) return;
    Pending next = std::move(waiting_.front());
    waiting_.pop_front();
    GameObject* root = ui::CreateCanvas(engine_, "Toast", kSortingOrder);
    DontDestroyOnLoad(root);
    GameObject* band =
        ui::AddPanel(root->transform(), "Band", ui::Layout::At({0.5f, 0}, {860, 130}, {0, 300}),
                     Color::Hex(0x333333, 0.9f), "rounded_rect");
    if (auto* image = band->GetComponent<ui::Image>()) image->raycastTarget = false;
    ui::AddLabel(band->transform(), "Text", ui::Layout::Stretch(20), next.text, 42);
    view_ = root;
    text_ = std::move(next.text);
    // The time starts when the toast goes up, not when it was queued: shown at 10.0 for 2.0
    // seconds, it ends at 12.0.
    until_ = engine_.unscaledTime() + next.seconds;
    up_ = true;
}

void ToastQueue::Hide() {
    // The view may already be gone with the engine's objects; the toast still counts as over.
    if (GameObject* old = view_.get()) engine_.DestroyImmediate(old);
    view_ = nullptr;
    text_.clear();
    up_ = false;
}

std::optional<ToastQueue::Shown> ToastQueue::shown() const {
    if (!up_) return std::nullopt;
    // Past the end but before the next Update the difference is negative, so it is held at 0.
    return Shown{text_, std::max(0.0, until_ - engine_.unscaledTime())};
}

nlohmann::json ToastQueue::Describe() const {
    nlohmann::json out = nlohmann::json::array();
    if (auto s = shown()) out.push_back({{"text", s->text}, {"secondsLeft", s->secondsLeft}});
    return out;
}

}  // namespace pf::java
