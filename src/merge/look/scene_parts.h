#pragma once

#include <functional>
#include <string>

#include "merge/look/merge_look.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace pf {
class Engine;
class SpriteRenderer;
class Transform;
}  // namespace pf

namespace pf::ui {
class Button;
}

namespace pf::merge {

class PanelAnimation;

// The small builders the merge game's scenes are made of, in the game's look.

// A text of the game's language table.
std::string Tr(const char* key, const char* fallback);

// World objects.
SpriteRenderer* AddSprite(GameObject* object, const std::string& sprite, Vector2 size, int order,
                          Color color = Color::White());
GameObject* WorldObject(Engine& engine, const std::string& name, Vector3 position,
                        Transform* parent = nullptr);

// A component whose Awake registers its instance, added while its object is active, after
// which the object is hidden until a screen shows it.
template <class T>
T* AddThenHide(GameObject* object) {
    T* component = object->AddComponent<T>();
    object->SetActive(false);
    return component;
}

// Interface elements.
ui::AddedButton Button(Transform* parent, const std::string& name, const ui::Layout& layout,
                       const std::string& label, std::function<void()> onClick,
                       Color color = look::kButton, int fontSize = 52);
// A round icon button: the picture is its own image.
ui::AddedButton IconButton(Transform* parent, const std::string& name, const ui::Layout& layout,
                           const std::string& sprite, std::function<void()> onClick,
                           Color color = look::kText);
ui::Text* Label(Transform* parent, const std::string& name, const ui::Layout& layout,
                const std::string& text, int fontSize = 48, Color color = look::kText,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter);

// The slide-in and slide-out clips of a modal panel.
PanelAnimation* AddClips(GameObject* panel, const std::string& entry, Vector3 entryFrom,
                         const std::string& exit, Vector3 exitTo,
                         std::function<void()> onEntered = {}, std::function<void()> onLeft = {});

// Calls the live instance of T, whichever it is when pressed.
template <class T, class F>
std::function<void()> CallInstance(F method) {
    return [method] {
        if (T* c = T::instance.get()) (c->*method)();
    };
}

}  // namespace pf::merge
