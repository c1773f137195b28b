/*
 * Shows one timed message at a time: Show builds a canvas with a text band and sets an end on the
 * engine's unscaled clock, and Update takes the band down through Hide once that end is reached.
 */
#include "platform/ui/screen_notice.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace pf::ui {

namespace {
// Above every scene's own canvases.
constexpr int kSortingOrder = 32000;
}  // namespace

void ScreenNotice::Show(const std::string& text, double seconds) {
    // Hide also clears text_, so it has to run before the new text is stored below.
    Hide();
    GameObject* root = CreateCanvas(engine_, "ScreenNotice", kSortingOrder);
    DontDestroyOnLoad(root);
    GameObject* band = AddPanel(root->transform(), "Band", Layout::BottomBand(220, 60),
                                Color::Hex(0x000000, 0.78f), "rounded_rect");
    AddLabel(band->transform(), "Text", Layout::Stretch(), text, 44);
    notice_ = root;
    text_ = text;
    until_ = engine_.unscaledTime() + seconds;
}

std::string ScreenNotice::shown() const {
    return notice_.get() != nullptr ? text_ : std::string();
}

void ScreenNotice::Update() {
    if (notice_.get() != nullptr && engine_.unscaledTime() >= until_) Hide();
}

void ScreenNotice::Hide() {
    if (GameObject* old = notice_.get()) engine_.DestroyImmediate(old);
    notice_ = nullptr;
    text_.clear();
}

}  // namespace pf::ui
