/*
 * Builds interface objects in code. The Layout factories turn a placement into anchors, pivot,
 * position and size; AddElement applies these to a new object's RectTransform, and the other Add
 * functions put images, labels and controls on such elements. Composite controls create their
 * children under their own transform and then connect them to the control. RegisterPanelTemplate
 * puts the same work off until the template is instantiated.
 */
#include "platform/ui/ui_builder.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"

namespace pf::ui {

Layout Layout::Stretch(float inset) {
    // With the anchors on opposite corners of the parent, size is added to the parent's own. An
    // inset of 8 gives -16, so a parent 200 wide yields an element 184 wide.
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
}

Layout Layout::Centre(Vector2 size, Vector2 position) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

Layout Layout::At(Vector2 anchor, Vector2 size, Vector2 position) {
    return {anchor, anchor, anchor, position, size};
}

Layout Layout::TopBand(float height, float inset) {
    // Anchors and pivot all lie on the top edge, so y moves the band's top: an inset of 60 becomes
    // -60, which is downwards. A size of 0 in x keeps the parent's full width.
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -inset}, {0, height}};
}

Layout Layout::BottomBand(float height, float inset) {
    return {{0, 0}, {1, 0}, {0.5f, 0}, {0, inset}, {0, height}};
}

GameObject* CreateCanvas(Engine& engine, const std::string& name, int sortingOrder) {
    GameObject* object = engine.CreateObject(name);
    object->AddComponent<RectTransform>();
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

GameObject* AddElement(Transform* parent, const std::string& name, const Layout& layout) {
    Engine& engine = parent != nullptr ? parent->gameObject()->engine() : Engine::current();
    GameObject* object = engine.CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->sizeDelta = layout.size;
    rect->SetAnchoredPosition(layout.position);
    return object;
}

GameObject* AddPanel(Transform* parent, const std::string& name, const Layout& layout, Color color,
                     const std::string& sprite) {
    GameObject* object = AddElement(parent, name, layout);
    auto* image = object->AddComponent<Image>();
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    image->SetColor(color);
    // An alpha of 0 turns hits off, so an invisible panel can group elements without catching
    // input meant for what lies below.
    image->raycastTarget = color.a > 0;
    return object;
}

Image* AddImage(Transform* parent, const std::string& name, const Layout& layout,
                const std::string& sprite, Color color) {
    auto* image = AddElement(parent, name, layout)->AddComponent<Image>();
    image->sprite = sprite;
    image->SetColor(color);
    return image;
}

Text* AddLabel(Transform* parent, const std::string& name, const Layout& layout,
               const std::string& text, int fontSize, Color color, TextAnchor alignment) {
    auto* label = AddElement(parent, name, layout)->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->SetColor(color);
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

AddedButton AddButton(Transform* parent, const std::string& name, const Layout& layout,
                      const std::string& label, std::function<void()> onClick, Color color,
                      const std::string& sprite) {
    GameObject* object = AddElement(parent, name, layout);
    auto* image = object->AddComponent<Image>();
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    image->SetColor(color);
    auto* button = object->AddComponent<Button>();
    if (onClick) button->onClick.Add(std::move(onClick));
    Text* text = nullptr;
    if (!label.empty()) {
        // The font grows with the layout's size.y up to a cap: 90 gives 40 after the fraction is
        // cut off, 200 would give 90 and is held at 56.
        text = AddLabel(object->transform(), "Text", Layout::Stretch(8), label,
                        static_cast<int>(std::min(layout.size.y * 0.45f, 56.0f)));
    }
    return {button, text};
}

Toggle* AddToggle(Transform* parent, const std::string& name, const Layout& layout,
                  const std::string& label, bool isOn) {
    GameObject* object = AddElement(parent, name, layout);
    // A transparent hit area over the whole row, so the label is tappable too.
    auto* area = object->AddComponent<Image>();
    area->SetColor(Color::Clear());
    // The box is as tall as the row, so the row needs a layout with a fixed height; in a stretched
    // one size.y is only a difference from the parent.
    const float box = layout.size.y;
    Image* background =
        AddImage(object->transform(), "Background", Layout::At({0, 0.5f}, {box, box}), "checkbox");
    Image* mark = AddImage(background->transform(), "Checkmark", Layout::Stretch(box * 0.15f),
                           "check", Color::Hex(0x2e7d32));
    mark->raycastTarget = false;
    if (!label.empty()) {
        // The rest of the row, right of the box.
        Layout text = Layout::Stretch();
        // For a box of 60 the label is 80 narrower than the row and its centre moves right by 40.
        // Its left edge is then 80 from the row's, and the right edges meet.
        text.size = {-(box + 20), 0};
        text.position = {(box + 20) / 2, 0};
        AddLabel(object->transform(), "Label", text, label, static_cast<int>(box * 0.6f),
                 Color::White(), TextAnchor::MiddleLeft);
    }
    auto* toggle = object->AddComponent<Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = mark;
    // The checkmark must be assigned before this call, which shows or hides it. Listeners are not
    // told of the starting value.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

ScrollRect* AddScrollView(Transform* parent, const std::string& name, const Layout& layout,
                          Vector2 contentSize, bool horizontal, bool vertical) {
    GameObject* object = AddElement(parent, name, layout);
    auto* hitArea = object->AddComponent<Image>();
    hitArea->SetColor(Color::Clear());
    GameObject* viewport = AddElement(object->transform(), "Viewport", Layout::Stretch());
    viewport->AddComponent<RectMask>();
    // Content taller than the viewport starts with its top edge showing, which is a vertical
    // normalised position of 1, not 0.
    GameObject* content =
        AddElement(viewport->transform(), "Content", Layout::At({0, 1}, contentSize));
    auto* scroll = object->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->horizontal = horizontal;
    scroll->vertical = vertical;
    return scroll;
}

void RegisterPanelTemplate(Engine& engine, const std::string& path,
                           std::function<void(GameObject& root)> fill, Layout layout) {
    // A path "dialogs/Pause" gives "Pause". Without a slash the search returns npos, and adding 1
    // wraps to 0, which keeps the whole path.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // The lambda holds its own name, fill and layout, so they outlive this call, and each
    // instantiation runs fill on a new root.
    engine.RegisterTemplate(
        path, [name, fill = std::move(fill), layout](Engine&, Transform* parent) -> GameObject* {
            GameObject* root = AddElement(parent, name, layout);
            if (fill) fill(*root);
            return root;
        });
}

}  // namespace pf::ui
