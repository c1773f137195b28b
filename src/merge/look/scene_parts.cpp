/*
 * Small builders that hand scenes ready-made objects in the game's look. The world helpers attach
 * a configured sprite renderer or place an object, and the interface helpers pass their layout to
 * the ui builders and then adjust the result. AddClips gives a panel its entry and exit animation,
 * with callbacks through which a screen continues once a clip ends.
 */
#include "merge/look/scene_parts.h"

#include <utility>

#include "merge/screens/language_helper.h"
#include "merge/screens/panel_animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"

namespace pf::merge {

std::string Tr(const char* key, const char* fallback) {
    return LanguageHelper::GetString(key, fallback);
}

SpriteRenderer* AddSprite(GameObject* object, const std::string& sprite, Vector2 size, int order,
                          Color color) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = size;
    renderer->sortingOrder = order;
    renderer->SetColor(color);
    return renderer;
}

GameObject* WorldObject(Engine& engine, const std::string& name, Vector3 position,
                        Transform* parent) {
    GameObject* object = engine.CreateObject(name, parent);
    // Sets the world position, not the local one, so an offset of the parent isn't added to it.
    object->transform()->SetPosition(position);
    return object;
}

ui::AddedButton Button(Transform* parent, const std::string& name, const ui::Layout& layout,
                       const std::string& label, std::function<void()> onClick, Color color,
                       int fontSize) {
    ui::AddedButton added = ui::AddButton(parent, name, layout, label, std::move(onClick), color);
    // The builder may return no label, so its size and colour are set only when there is one.
    if (added.label != nullptr) {
        added.label->fontSize = fontSize;
        added.label->SetColor(look::kText);
    }
    return added;
}

ui::AddedButton IconButton(Transform* parent, const std::string& name, const ui::Layout& layout,
                           const std::string& sprite, std::function<void()> onClick, Color color) {
    ui::AddedButton added =
        ui::AddButton(parent, name, layout, "", std::move(onClick), color, sprite);
    // An icon has no caption, so a label made for the empty text is switched off.
    if (added.label != nullptr) added.label->gameObject()->SetActive(false);
    return added;
}

ui::Text* Label(Transform* parent, const std::string& name, const ui::Layout& layout,
                const std::string& text, int fontSize, Color color, ui::TextAnchor alignment) {
    return ui::AddLabel(parent, name, layout, text, fontSize, color, alignment);
}

PanelAnimation* AddClips(GameObject* panel, const std::string& entry, Vector3 entryFrom,
                         const std::string& exit, Vector3 exitTo, std::function<void()> onEntered,
                         std::function<void()> onLeft) {
    auto* clips = panel->AddComponent<PanelAnimation>();
    PanelClip in;
    in.from = entryFrom;
    in.to = Vector3::zero();
    in.fromScale = 0.8f;
    in.duration = 0.35f;
    // OutBack overshoots the resting place slightly and settles back; InBack on the way out first
    // pulls the other way.
    in.ease = Ease::OutBack;
    in.onEnd = std::move(onEntered);
    PanelClip out;
    out.from = Vector3::zero();
    out.to = exitTo;
    out.toScale = 0.8f;
    out.duration = 0.3f;
    out.ease = Ease::InBack;
    // Marks this clip as the one that leaves the panel hidden.
    out.shows = false;
    out.onEnd = std::move(onLeft);
    // Clips are stored by name, so entry and exit need different names or the exit would replace
    // the entry.
    clips->clips[entry] = std::move(in);
    clips->clips[exit] = std::move(out);
    clips->defaultClip = entry;
    // Parks the panel where its entry begins, so it isn't at its resting place before the first
    // clip plays.
    panel->transform()->SetLocalPosition(entryFrom);
    return clips;
}

}  // namespace pf::merge
