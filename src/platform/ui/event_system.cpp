/*
 * Turns the frame's pointer state into calls on handler components. BeginFrame runs press, move
 * and release in that order, so a press and release within one frame are both handled. PointerDown
 * raycasts once and stores the objects that will receive the rest of the gesture; PointerMove and
 * PointerUp send to those stored objects, not to whatever now lies under the pointer. ReleasePress
 * ends the gesture.
 */
#include "platform/ui/event_system.h"

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace pf::ui {
namespace {

// A handler interface does not derive from Component, so only a dynamic_cast can find it. Inactive
// or disabled components don't count, which lets the event pass on to a parent.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) return true;
    }
    return false;
}

// The nearest object from `start` up through its parents with an active handler.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start != nullptr ? start->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (HasHandler<Handler>(*t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

// Calls `call` on every active handler of the object. The list is taken first, as a handler may
// add or remove components.
template <class Handler, class Call>
void Send(const Ref<GameObject>& target, Call call) {
    GameObject* object = target.get();
    if (object == nullptr) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->components()) {
        if (dynamic_cast<Handler*>(c.get()) != nullptr) handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : handlers) {
        // An earlier handler in the list may have destroyed or disabled this one, so both are
        // checked just before the call.
        Component* c = ref.get();
        if (c != nullptr && c->isActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
}

void DescribeForInspector(const GameObject& object, nlohmann::json& entry) {
    if (const auto* text = object.GetComponent<Text>()) entry["text"] = text->text();
    // A toggle is looked for before a button because both write the same "interactable" key.
    if (const auto* toggle = object.GetComponent<Toggle>()) {
        entry["isOn"] = toggle->isOn();
        entry["interactable"] = toggle->IsInteractable();
    } else if (const auto* button = object.GetComponent<Button>()) {
        entry["interactable"] = button->IsInteractable();
    }
    if (const auto* image = object.GetComponent<Image>()) {
        if (image->type == Image::Type::Filled) entry["fillAmount"] = image->fillAmount();
    }
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    Inspector& inspector = engine.GetSystem<Inspector>();
    inspector.AddDecorator(DescribeForInspector);
    inspector.AddScreenRectProvider([](const GameObject& object) { return ScreenRectOf(object); });
}

EventSystem& EventSystem::current() {
    return Engine::current().GetSystem<EventSystem>();
}

// Items come back to front, so the reverse walk puts the top-most first. Alpha plays no part: a
// fully faded element still takes hits unless a group above or on it clears blocksRaycasts.
std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<CanvasItem> items = CollectCanvasItems(engine_);
    std::vector<GameObject*> hits;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const CanvasItem& item = *it;
        if (item.graphic == nullptr || !item.graphic->raycastTarget || !item.blocksRaycasts)
            continue;
        if (!item.screenRect.Contains(screen)) continue;
        if (item.clip && !item.clip->Contains(screen)) continue;
        hits.push_back(item.object);
    }
    return hits;
}

void EventSystem::BeginFrame() {
    const InputState& input = engine_.input();
    const Vector2 position = input.pointerPosition();
    if (input.pointerDown()) PointerDown(position);
    // The move runs on the release frame too, so a quick flick that first passes the threshold on
    // release becomes a drag before PointerUp decides about the click.
    if (pressing_ && (input.pointerHeld() || input.pointerUp())) PointerMove(position);
    if (input.pointerUp()) PointerUp(position);
    const bool pointerPresent = input.pointerHeld() || input.pointerDown() || input.pointerUp();
    // Computed after the events, so it reflects the interface as the handlers left it. A pointer
    // that merely hovers, with nothing held, gives false.
    pointerOverUi_ = pointerPresent && !RaycastAll(position).empty();
}

void EventSystem::OnSceneUnloaded() {
    ReleasePress();
}

// Sends no events. After a scene unload the references are empty, so a later release reaches no
// handler, and the next PointerDown replaces the data left in data_.
void EventSystem::ReleasePress() {
    pressTarget_.reset();
    downHandler_.reset();
    clickHandler_.reset();
    dragHandler_.reset();
    pressing_ = false;
}

// Each kind of handler is searched for separately, so one press may store different objects for
// down, click and drag. With nothing hit they are all empty.
void EventSystem::PointerDown(Vector2 position) {
    const std::vector<GameObject*> hits = RaycastAll(position);
    GameObject* hit = hits.empty() ? nullptr : hits.front();
    pressTarget_ = hit;
    downHandler_ = FindHandler<PointerDownHandler>(hit);
    clickHandler_ = FindHandler<PointerClickHandler>(hit);
    GameObject* drag = FindHandler<BeginDragHandler>(hit);
    if (drag == nullptr) drag = FindHandler<DragHandler>(hit);
    dragHandler_ = drag;
    pressing_ = true;
    data_ = PointerEventData{position, position, {0, 0}, false};
    // Sent last, so a handler already sees the complete press, for example through
    // pressedObject().
    Send<PointerDownHandler>(downHandler_, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::PointerMove(Vector2 position) {
    data_.delta = position - data_.position;
    data_.position = position;
    // Without a drag handler the press never turns into a drag, so it can still click however far
    // the pointer strayed in between.
    if (!dragHandler_) return;
    if (!data_.dragging) {
        // With a threshold of 10 and a press at x = 100, moving to 106 does nothing. Moving on to
        // 112 starts the drag: OnBeginDrag sees a delta of 6, the first OnDrag 12.
        if (Vector2::Distance(position, data_.pressPosition) < dragThreshold) return;
        data_.dragging = true;
        // The press became a drag: the element under the finger is no longer being clicked.
        clickHandler_.reset();
        Send<BeginDragHandler>(dragHandler_, [&](BeginDragHandler& h) { h.OnBeginDrag(data_); });
        // The first drag step carries the whole movement since the press.
        data_.delta = position - data_.pressPosition;
    }
    if (data_.delta == Vector2{0, 0}) return;
    Send<DragHandler>(dragHandler_, [&](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vector2 position) {
    data_.position = position;
    // Goes to the object that took the press event, wherever the pointer is now.
    Send<PointerUpHandler>(downHandler_, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    if (data_.dragging) {
        Send<EndDragHandler>(dragHandler_, [&](EndDragHandler& h) { h.OnEndDrag(data_); });
    } else if (GameObject* clicked = clickHandler_.get()) {
        // A click needs the release over the same element that took the press.
        const std::vector<GameObject*> hits = RaycastAll(position);
        // The top-most element at release is tested against the click handler's object, not
        // against pressTarget_, so pressing a button's label and releasing over another of its
        // children still clicks.
        if (!hits.empty() && hits.front()->transform()->IsChildOf(clicked->transform())) {
            Send<PointerClickHandler>(clickHandler_,
                                      [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
        }
    }
    ReleasePress();
    data_.dragging = false;
}

}  // namespace pf::ui
