#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace pf {
class Engine;
class GameObject;
class Transform;
}  // namespace pf

namespace pf::ui {

class Image;
class ScrollRect;
class Toggle;

// Where an element goes in its parent, for the builders below. Positions and sizes in canvas
// units (the 1080 x 1920 reference).
struct Layout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{100, 100};

    // Fills the parent, inset on every side.
    static Layout Stretch(float inset = 0);
    // A fixed size at the parent's centre, offset by `position`.
    static Layout Centre(Vector2 size, Vector2 position = {0, 0});
    // A fixed size pinned to a point of the parent (0..1 on each axis) with the pivot there too:
    // At({0, 1}, ...) is the top-left corner, At({0.5f, 0}, ...) the bottom centre.
    static Layout At(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});
    // A band across the parent's full width along its top or bottom edge.
    static Layout TopBand(float height, float inset = 0);
    static Layout BottomBand(float height, float inset = 0);
};

// A root object with a Canvas at the reference resolution.
GameObject* CreateCanvas(Engine& engine, const std::string& name, int sortingOrder = 0);
// An empty element (a container) with a rect transform.
GameObject* AddElement(Transform* parent, const std::string& name, const Layout& layout);
// A panel: an element with a background image; a visible background blocks what lies under it.
GameObject* AddPanel(Transform* parent, const std::string& name, const Layout& layout, Color color,
                     const std::string& sprite = "panel");
Image* AddImage(Transform* parent, const std::string& name, const Layout& layout,
                const std::string& sprite, Color color = Color::White());
// A label; it takes no hits, so a tap passes through to what lies under it.
Text* AddLabel(Transform* parent, const std::string& name, const Layout& layout,
               const std::string& text, int fontSize = 48, Color color = Color::White(),
               TextAnchor alignment = TextAnchor::MiddleCenter);
// What AddButton made: the button and its label, so a caller styles or keeps the label without
// walking the button's children. It reads as the button, as AddButton once answered.
struct AddedButton {
    Button* button = nullptr;
    Text* label = nullptr;  // null for a button made without a label

    operator Button*() const { return button; }      // NOLINT: reads as the button
    operator Ref<Button>() const { return button; }  // NOLINT: kept as the button
    Button* operator->() const { return button; }
};

// A button with a background image and a centred label child "Text".
AddedButton AddButton(Transform* parent, const std::string& name, const Layout& layout,
                      const std::string& label, std::function<void()> onClick = {},
                      Color color = Color::Hex(0x3d8bf2),
                      const std::string& sprite = "rounded_rect");
// A toggle: a box ("Background") with a checkmark ("Checkmark") and a label to its right.
Toggle* AddToggle(Transform* parent, const std::string& name, const Layout& layout,
                  const std::string& label, bool isOn = true);
// A clipped scroll view ("Viewport") whose content ("Content", of `contentSize`, anchored at the
// top left) scrolls along the enabled axes.
ScrollRect* AddScrollView(Transform* parent, const std::string& name, const Layout& layout,
                          Vector2 contentSize, bool horizontal, bool vertical);

// Registers a template that builds a panel or dialog: the builder gets a fresh root element
// (laid out by `layout` in the parent it is instantiated under) and fills it.
void RegisterPanelTemplate(Engine& engine, const std::string& path,
                           std::function<void(GameObject& root)> fill,
                           Layout layout = Layout::Stretch());

}  // namespace pf::ui
