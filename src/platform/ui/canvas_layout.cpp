#include "platform/ui/canvas_layout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/component_kinds.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace pf::ui {
namespace {

// Maps an element's local units (origin at its pivot) to screen pixels: scale, then offset.
struct Frame {
    float scaleX = 1, scaleY = 1, x = 0, y = 0;
    Vector2 Apply(Vector2 p) const { return {x + p.x * scaleX, y + p.y * scaleY}; }
};

// The state carried down the hierarchy while walking one canvas.
struct WalkState {
    Frame frame;
    Rect localRect;  // the parent's rectangle in the parent's local units
    float rotation = 0;
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

Rect ToScreen(const Frame& frame, const Rect& local) {
    const Vector2 a = frame.Apply({local.x, local.y});
    const Vector2 b = frame.Apply({local.x + local.width, local.y + local.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The child's state from its parent's: places the child's pivot by its anchors in the parent's
// rectangle, then applies its scale.
WalkState Descend(const WalkState& parent, const GameObject& child, const RectTransform* rect,
                  Rect* screenRect, Vector2* pivot) {
    WalkState state = parent;
    const Transform* t = child.transform();
    // Without a rect transform an element fills its parent.
    const Vector2 anchorMin = rect != nullptr ? rect->anchorMin : Vector2{0, 0};
    const Vector2 anchorMax = rect != nullptr ? rect->anchorMax : Vector2{1, 1};
    const Vector2 pivotFraction = rect != nullptr ? rect->pivot : Vector2{0.5f, 0.5f};
    const Rect& pr = parent.localRect;
    const Vector2 anchorLow{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
    const Vector2 anchorHigh{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
    const Vector3 position = t->localPosition();
    const Vector2 pivotAt{
        anchorLow.x + (anchorHigh.x - anchorLow.x) * pivotFraction.x + position.x,
        anchorLow.y + (anchorHigh.y - anchorLow.y) * pivotFraction.y + position.y};
    const Vector3 scale = t->localScale();
    const Vector2 origin = parent.frame.Apply(pivotAt);
    state.frame = {parent.frame.scaleX * scale.x, parent.frame.scaleY * scale.y, origin.x,
                   origin.y};
    state.localRect = rect != nullptr ? rect->LocalRect({pr.width, pr.height})
                                      : Rect{-pr.width / 2, -pr.height / 2, pr.width, pr.height};
    state.rotation += t->localEulerAngles().z;
    *screenRect = ToScreen(state.frame, state.localRect);
    *pivot = pivotFraction;
    return state;
}

// What the walk asks of each component: the kinds are told apart once per type.
using UiKinds = ComponentKinds<CanvasGroup, RectMask, Graphic, RectTransform>;
constexpr std::uint32_t kGroup = UiKinds::Bit<CanvasGroup>(), kMask = UiKinds::Bit<RectMask>(),
                        kGraphic = UiKinds::Bit<Graphic>(),
                        kRectTransform = UiKinds::Bit<RectTransform>();

// What an element's components say about it, found in one pass over them, as this runs for
// every element every frame.
struct ElementParts {
    const RectTransform* rect = nullptr;     // its first rect transform
    Graphic* graphic = nullptr;              // its first enabled image or text
    std::vector<const CanvasGroup*> groups;  // every enabled canvas group
    const RectMask* mask = nullptr;          // its first rect mask, when enabled
};

void FindParts(const GameObject& object, UiKinds& kinds, ElementParts& parts) {
    parts.rect = nullptr;
    parts.graphic = nullptr;
    parts.groups.clear();
    parts.mask = nullptr;
    bool maskSeen = false;
    for (const auto& c : object.components()) {
        if (c.get() == object.transform() || Engine::IsBeingDestroyed(*c)) continue;
        const std::uint32_t kind = kinds.Of(*c);
        if ((kind & kRectTransform) != 0 && parts.rect == nullptr) {
            parts.rect = static_cast<const RectTransform*>(c.get());
        }
        if ((kind & kGraphic) != 0 && parts.graphic == nullptr && c->enabled()) {
            parts.graphic = static_cast<Graphic*>(c.get());
        }
        if ((kind & kGroup) != 0) {
            if (c->enabled()) parts.groups.push_back(static_cast<const CanvasGroup*>(c.get()));
        } else if ((kind & kMask) != 0 && !maskSeen) {
            maskSeen = true;
            if (c->enabled()) parts.mask = static_cast<const RectMask*>(c.get());
        }
    }
}

// The element's canvas groups and its first rect mask shape what lies below it.
void ApplyGroupsAndMasks(const ElementParts& parts, const Rect& screenRect, WalkState& state) {
    for (const CanvasGroup* group : parts.groups) {
        state.alpha *= Clamp01(group->alpha);
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    if (parts.mask != nullptr) {
        state.clip = state.clip ? Intersect(*state.clip, screenRect) : screenRect;
    }
}

// One walk of the canvases: the kinds of components seen and the parts of the element at hand.
struct WalkMemo {
    UiKinds kinds;
    ElementParts parts;
};

void Walk(const GameObject& object, const Canvas& canvas, const WalkState& parent, WalkMemo& memo,
          std::vector<CanvasItem>& out) {
    if (!object.activeSelf() || object.destroyPending()) return;
    FindParts(object, memo.kinds, memo.parts);
    CanvasItem item;
    WalkState state = Descend(parent, object, memo.parts.rect, &item.screenRect, &item.pivot);
    ApplyGroupsAndMasks(memo.parts, item.screenRect, state);
    item.object = const_cast<GameObject*>(&object);
    item.graphic = memo.parts.graphic;
    item.canvas = &canvas;
    item.scale = state.frame.scaleX;
    item.rotation = state.rotation;
    item.alpha = state.alpha;
    item.blocksRaycasts = state.blocksRaycasts;
    // A mask clips its children, and its own graphic only by the masks above it.
    item.clip = parent.clip;
    out.push_back(item);
    for (const Transform* child : object.transform()->children()) {
        Walk(*child->gameObject(), canvas, state, memo, out);
    }
}

WalkState CanvasRoot(const Canvas& canvas, const GameObject& object, int width, int height,
                     WalkMemo& memo, CanvasItem& item) {
    WalkState state;
    const float scale = canvas.ScaleFactor(width, height);
    const Vector2 size = canvas.CanvasSize(width, height);
    state.frame = {scale, scale, 0, 0};
    state.localRect = {0, 0, size.x, size.y};
    FindParts(object, memo.kinds, memo.parts);
    item.object = const_cast<GameObject*>(&object);
    item.graphic = memo.parts.graphic;
    item.canvas = &canvas;
    item.screenRect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    item.pivot = {0, 0};
    item.scale = scale;
    ApplyGroupsAndMasks(memo.parts, item.screenRect, state);
    item.alpha = state.alpha;
    item.blocksRaycasts = state.blocksRaycasts;
    return state;
}

// Whether the walk from the roots reaches the canvas as the top of an interface: every object
// from it up is active and not waiting to be destroyed, it is its object's canvas and enabled,
// and no enabled canvas lies above it (a canvas inside a canvas is part of the outer one).
bool IsTopCanvas(const Canvas& canvas) {
    const GameObject& own = *canvas.gameObject();
    if (!canvas.enabled() || own.GetComponent<Canvas>() != &canvas) return false;
    for (const Transform* t = own.transform(); t != nullptr; t = t->parent()) {
        const GameObject& object = *t->gameObject();
        if (!object.activeSelf() || object.destroyPending()) return false;
        if (&object == &own) continue;
        if (const Canvas* above = object.GetComponent<Canvas>();
            above != nullptr && above->enabled()) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<CanvasItem> CollectCanvasItems(Engine& engine) {
    std::vector<CanvasItem> items;
    CollectCanvasItems(engine, items);
    return items;
}

void CollectCanvasItems(Engine& engine, std::vector<CanvasItem>& items) {
    items.clear();
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : engine.GetSystem<CanvasRegistry>().Live()) {
        if (IsTopCanvas(*canvas)) canvases.push_back(canvas);
    }
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return Transform::HierarchyBefore(*a->transform(), *b->transform());
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    WalkMemo memo;
    for (const Canvas* canvas : canvases) {
        const GameObject& object = *canvas->gameObject();
        CanvasItem rootItem;
        const WalkState state = CanvasRoot(*canvas, object, engine.screenWidth(),
                                           engine.screenHeight(), memo, rootItem);
        items.push_back(rootItem);
        for (const Transform* child : object.transform()->children()) {
            Walk(*child->gameObject(), *canvas, state, memo, items);
        }
    }
}

namespace {

// The chain from the canvas down to the object, or empty when no canvas is above it.
std::vector<const GameObject*> CanvasChain(const GameObject& object, const Canvas** canvas) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = object.transform(); t != nullptr; t = t->parent()) {
        chain.push_back(t->gameObject());
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) *canvas = c;
    }
    if (*canvas == nullptr) return {};
    while (!chain.empty() && chain.back() != (*canvas)->gameObject()) chain.pop_back();
    std::reverse(chain.begin(), chain.end());
    return chain;
}

std::optional<CanvasItem> Locate(const GameObject& object) {
    const Canvas* canvas = nullptr;
    const std::vector<const GameObject*> chain = CanvasChain(object, &canvas);
    if (chain.empty()) return std::nullopt;
    Engine& engine = object.engine();
    CanvasItem item;
    WalkMemo memo;
    WalkState state = CanvasRoot(*canvas, *chain.front(), engine.screenWidth(),
                                 engine.screenHeight(), memo, item);
    for (size_t i = 1; i < chain.size(); ++i) {
        state = Descend(state, *chain[i], chain[i]->GetComponent<RectTransform>(), &item.screenRect,
                        &item.pivot);
        item.scale = state.frame.scaleX;
    }
    return item;
}

}  // namespace

std::optional<Rect> ScreenRectOf(const GameObject& object) {
    if (auto item = Locate(object)) return item->screenRect;
    return std::nullopt;
}

std::optional<float> ScreenScaleOf(const GameObject& object) {
    if (auto item = Locate(object)) return item->scale;
    return std::nullopt;
}

}  // namespace pf::ui
