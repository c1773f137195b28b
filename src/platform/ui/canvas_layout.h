#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::ui {

class Canvas;
class Graphic;
class RectTransform;

// Where an interface element lies on screen this frame, as drawing and hit testing see it.
struct CanvasItem {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;  // the element's enabled image or text; null for containers
    const Canvas* canvas = nullptr;
    Rect screenRect;             // pixels, origin bottom-left
    Vector2 pivot{0.5f, 0.5f};   // within screenRect
    float scale = 1.0f;          // screen pixels per local unit (canvas scale times object scales)
    float rotation = 0.0f;       // degrees, counter-clockwise, accumulated from the parents
    float alpha = 1.0f;          // product of the canvas groups above
    bool blocksRaycasts = true;  // no canvas group above turns hits off
    std::optional<Rect> clip;    // the intersection of the rect masks above, in pixels
};

// Every active element of every canvas, back to front: canvases by sorting order (then in
// hierarchy order), elements in hierarchy order, parents before children.
std::vector<CanvasItem> CollectCanvasItems(Engine& engine);
// The same into `items` (cleared first), which keeps its storage from one frame to the next.
void CollectCanvasItems(Engine& engine, std::vector<CanvasItem>& items);

// The element's rectangle on screen, or none when it is not under a canvas.
std::optional<Rect> ScreenRectOf(const GameObject& object);

// The screen-pixel scale of an element's local units (for turning a screen movement into an
// anchored-position change); none when it is not under a canvas.
std::optional<float> ScreenScaleOf(const GameObject& object);

}  // namespace pf::ui
