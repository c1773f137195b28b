#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"

namespace pf {
class GameObject;
class Transform;
}  // namespace pf
namespace pf::ui {
class Button;
class Text;
struct Layout;
}  // namespace pf::ui

namespace pf::hub {

// The card every hub dialog is drawn on, centred in the dialog's root, with a localized title
// (none for an empty key).
GameObject* AddDialogCard(GameObject& root, Vector2 size, const std::string& titleKey);
// A button with a localized label.
ui::Button* AddDialogButton(Transform* parent, const std::string& name, const ui::Layout& layout,
                            const std::string& key, Color color, std::function<void()> onClick,
                            int fontSize = 50);
// Makes `text` show `format` applied to the key's text, redrawn when the language changes.
void LocalizeFormatted(ui::Text* text, const std::string& key,
                       std::function<std::string(const std::string&)> format);
// "{0}" in `pattern` replaced by `value`.
std::string ReplacePlaceholder(const std::string& pattern, const std::string& value);

// Closes `dialog` when it is the top of the dialog stack; a dialog shown outside the stack goes
// with its object. A dialog below another one stays open, so a late callback never closes a
// dialog it does not own.
void CloseDialog(GameObject* dialog);

}  // namespace pf::hub
