/*
 * Holds the pieces the hub's dialogs share: the card, the localized button, text that is formatted
 * after translation, and the closing rule. Dialogs call CloseDialog on their own object rather
 * than closing the stack themselves.
 */
#include "hubscene/dialogs/dialog_parts.h"

#include "ads/ad_popups.h"
#include "hub/state/language.h"
#include "hub/ui/dialog_manager.h"
#include "hubscene/hub_look.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace pf::hub {

GameObject* AddDialogCard(GameObject& root, Vector2 size, const std::string& titleKey) {
    GameObject* card = ui::AddPanel(root.transform(), "Card", ui::Layout::Centre(size), look::kCard,
                                    "rounded_rect");
    if (!titleKey.empty()) {
        // The title is placed from the card's size. For a card of 860 by 1000 it is 780 wide and
        // centred at 410, so it spans 350 to 470, under the upper edge at 500.
        ads::AddLocalizedLabel(card->transform(), "Title",
                               ui::Layout::Centre({size.x - 80, 120}, {0, size.y / 2 - 90}),
                               titleKey, 68, look::kTitle);
    }
    return card;
}

ui::Button* AddDialogButton(Transform* parent, const std::string& name, const ui::Layout& layout,
                            const std::string& key, Color color, std::function<void()> onClick,
                            int fontSize) {
    return ads::AddLocalizedButton(parent, name, layout, key, std::move(onClick), color, fontSize)
        .button;
}

std::string ReplacePlaceholder(const std::string& pattern, const std::string& value) {
    const size_t at = pattern.find("{0}");
    if (at == std::string::npos) return pattern;
    // Skips the three characters of the placeholder. With "Best: {0}" and "7" the result is "Best:
    // 7". Only the first placeholder is replaced, and a pattern without one comes back unchanged.
    return pattern.substr(0, at) + value + pattern.substr(at + 3);
}

void LocalizeFormatted(ui::Text* text, const std::string& key,
                       std::function<std::string(const std::string&)> format) {
    ads::Localize(text, key);
    // Localize has to run first: the component it leaves on the label is fetched here and used
    // without a null check.
    auto* component = text->gameObject()->GetComponent<LanguageComponent>();
    const Ref<ui::Text> label(text);
    component->m_text = [label, format](const LanguageText& shown) {
        if (ui::Text* live = label.get()) {
            live->SetText(format(shown.text));
            live->font = shown.font;
        }
    };
    // The callback above serves later updates, so the formatted text for the current language is
    // set once by hand.
    text->SetText(format(Language::GetText(key)));
}

void CloseDialog(GameObject* dialog) {
    if (dialog == nullptr) return;
    DialogManager* dialogs = DialogManager::instance.get();
    if (dialogs != nullptr && dialogs->IsShow()) {
        // While the stack is showing, a dialog that is not on top is left alone, even if it was
        // never on the stack.
        if (dialogs->entries().back().child.get() == dialog) dialogs->Close();
        return;
    }
    Destroy(dialog);
}

}  // namespace pf::hub
