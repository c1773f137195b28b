/*
 * Stacks log messages on screen by cloning a hidden label and placing each copy below the one
 * before. Awake publishes the panel as the shared instance, which callers get from GetInstance and
 * must check for null.
 */
#include "hubscene/dialogs/log_panel.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {

void Log::Awake() {
    m_instance = this;
}

void Log::OnDestroy() {
    // Cleared only if it still points here, so destroying an older panel does not drop a newer
    // one.
    if (m_instance.get() == this) m_instance.reset();
}

void Log::Add(const std::string& log) {
    ui::Text* asset = m_assetText.get();
    if (asset == nullptr) return;
    GameObject* line = Instantiate(asset->gameObject(), gameObject()->transform());
    if (line == nullptr) return;
    // The source label is inactive, so its copy has to be switched on.
    line->SetActive(true);
    auto* text = line->GetComponent<ui::Text>();
    auto* rect = line->GetComponent<ui::RectTransform>();
    float y = kTop;
    // The previous line still shown (lines may have been destroyed with their objects).
    while (!m_texts.empty() && m_texts.back().get() == nullptr) m_texts.pop_back();
    if (!m_texts.empty()) {
        const auto* previous = m_texts.back()->gameObject()->GetComponent<ui::RectTransform>();
        // The first line sits at 300; if it is 50 high, the next goes to 300 - 50 - 10 = 240.
        y = previous->anchoredPosition().y - previous->sizeDelta.y - kGap;
    }
    if (rect != nullptr) rect->SetAnchoredPosition({kLeft, y});
    line->transform()->SetLocalScale({1, 1, 1});
    if (text != nullptr) {
        text->SetText(log);
        // Only lines with a text component are remembered, since the next position is measured
        // from the last one.
        m_texts.emplace_back(text);
    }
}

void RegisterLogTemplate(Engine& engine) {
    ui::RegisterPanelTemplate(engine, Log::kTemplate, [](GameObject& root) {
        auto* panel = root.AddComponent<Log>();
        ui::Text* asset = ui::AddLabel(root.transform(), "line", ui::Layout::Centre({600, 50}), "",
                                       32, Color::White(), ui::TextAnchor::MiddleLeft);
        asset->raycastTarget = false;
        asset->gameObject()->SetActive(false);
        panel->m_assetText = asset;
    });
}

}  // namespace pf::hub
