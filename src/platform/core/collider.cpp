/*
 * Finds the box colliders under a world point and turns pointer input into mouse callbacks.
 * Colliders register with their engine's pointer system when they wake; CollidersAt filters that
 * list, and the Physics2D queries order its hits or choose one, using the current engine.
 * BeginFrame maps the pointer through the main camera, then sends exit and enter, down, drag and
 * up in that order. The hovered and pressed colliders are remembered between frames as Refs, which
 * turn null once the collider is gone.
 */
#include "platform/core/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/engine.h"

namespace pf {
namespace {

bool IsPickable(const BoxCollider2D& collider) {
    if (!collider.enabled() || Engine::IsBeingDestroyed(collider)) return false;
    for (const Transform* t = collider.transform(); t != nullptr; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!go->activeSelf() || go->destroyPending()) return false;
    }
    return true;
}

// A component missing from its object's list gets the list's size and so sorts last.
size_t ComponentIndex(const Component* c) {
    const auto& list = c->gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == c) return i;
    }
    return list.size();
}

// Hierarchy order, and on one object the order the colliders were added in.
bool PickedBefore(const BoxCollider2D* a, const BoxCollider2D* b) {
    if (a->gameObject() == b->gameObject()) return ComponentIndex(a) < ComponentIndex(b);
    return Transform::HierarchyBefore(*a->transform(), *b->transform());
}

ColliderPointerSystem& Picking() {
    return Engine::current().GetSystem<ColliderPointerSystem>();
}

// Calls one callback on the components of the collider's object. It works from a copied list of
// Refs, since a callback may add or remove components and upset a loop over the live list. Each
// component is checked just before its turn, so one disabled by an earlier callback is skipped.
void SendToObject(BoxCollider2D* collider, void (Component::*callback)()) {
    if (collider == nullptr) return;
    GameObject* go = collider->gameObject();
    const Ref<GameObject> guard(go);
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        if (!guard) return;
        Component* c = ref.get();
        if (c != nullptr && c->isActiveAndEnabled()) (c->*callback)();
    }
}

}  // namespace

Rect BoxCollider2D::worldBounds() const {
    const Vector3 scale = transform()->lossyScale();
    const Vector3 center = transform()->TransformPoint({offset.x, offset.y, 0});
    // A mirrored object has a negative scale; without fabs the width would be negative. Size 2 at
    // scale -1.5 gives a width of 3.
    const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
    return {center.x - w / 2, center.y - h / 2, w, h};
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    return worldBounds().Contains(world);
}

void BoxCollider2D::Awake() {
    gameObject()->engine().GetSystem<ColliderPointerSystem>().Register(this);
}

const std::vector<BoxCollider2D*>& ColliderPointerSystem::CollidersAt(Vector2 world) {
    hits_.clear();
    bool gone = false;
    for (const Ref<BoxCollider2D>& ref : colliders_) {
        BoxCollider2D* c = ref.get();
        if (c == nullptr) {
            gone = true;
        } else if (c->enabled() && c->OverlapPoint(world) && IsPickable(*c)) {
            hits_.push_back(c);
        }
    }
    // Erasing waits until the loop is over, as it would invalidate the loop's iterators.
    if (gone) std::erase_if(colliders_, [](const Ref<BoxCollider2D>& ref) { return !ref; });
    return hits_;
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    // A copy, because the system's own list is overwritten by the next query.
    std::vector<BoxCollider2D*> hits = Picking().CollidersAt(world);
    // Nearest first; among equals in hierarchy order.
    std::sort(hits.begin(), hits.end(), PickedBefore);
    // Must be stable to keep the hierarchy order made by the first sort: A at z 0, B at -1 and C
    // at 0 come out as B, A, C.
    std::stable_sort(hits.begin(), hits.end(), [](BoxCollider2D* a, BoxCollider2D* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) {
    // The nearest; among equals the last in hierarchy order, which is the newest of siblings.
    BoxCollider2D* best = nullptr;
    float nearest = 0;
    for (BoxCollider2D* c : Picking().CollidersAt(world)) {
        const float z = c->transform()->position().z;
        // The hits come in no set order, so a tie in z is settled by comparing hierarchy places,
        // which is done only for ties.
        if (best == nullptr || z < nearest || (z == nearest && PickedBefore(best, c))) {
            best = c;
            nearest = z;
        }
    }
    return best;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    // This also keeps the division by the length below from dividing by zero.
    if (direction.x == 0 && direction.y == 0) {
        BoxCollider2D* c = OverlapPoint(origin);
        return {c, origin};
    }
    // March along the ray; the game only casts short rays, so a fine step is enough.
    const float length = direction.magnitude();
    // A step is 0.01 units whatever the direction's length: (3, 4) has length 5 and gives (0.006,
    // 0.008).
    const Vector2 step = direction / length * 0.01f;
    Vector2 p = origin;
    // The cap bounds the default distance of 1e9: a miss costs about 100,000 point tests at most.
    // The point returned is the first sample inside a box, not the exact edge.
    for (float travelled = 0; travelled <= std::min(distance, 1000.0f); travelled += 0.01f) {
        if (BoxCollider2D* c = OverlapPoint(p)) return {c, p};
        p += step;
    }
    return {};
}

void ColliderPointerSystem::BeginFrame() {
    const InputState& input = engine_.input();
    // Nothing to tell while the pointer rests and nobody is pressed or hovered.
    if (!input.pointerDown() && !input.pointerHeld() && !input.pointerUp() && !pressed_ &&
        !hovered_ && input.pointerPosition() == lastPosition_) {
        return;
    }
    lastPosition_ = input.pointerPosition();
    Camera* camera = Camera::main();
    BoxCollider2D* under = nullptr;
    if (camera != nullptr) {
        const Vector3 world = camera->ScreenToWorldPoint(input.pointerPosition());
        under = Physics2D::OverlapPoint(world);
    }
    // A hovered collider that is gone reads as null here, so no exit is sent for it.
    if (under != hovered_.get()) {
        if (BoxCollider2D* old = hovered_.get()) SendToObject(old, &Component::OnMouseExit);
        hovered_ = under;
        if (under != nullptr) SendToObject(under, &Component::OnMouseEnter);
    }
    if (input.pointerDown() && under != nullptr) {
        // The press stays with this collider until release, so drags and the release reach it even
        // after the pointer has moved off.
        pressed_ = under;
        SendToObject(under, &Component::OnMouseDown);
    }
    // The frame of the press sends only OnMouseDown; drags begin on the next held frame.
    if (input.pointerHeld() && !input.pointerDown() && pressed_) {
        SendToObject(pressed_.get(), &Component::OnMouseDrag);
    }
    if (input.pointerUp() && pressed_) {
        BoxCollider2D* pressed = pressed_.get();
        pressed_.reset();
        SendToObject(pressed, &Component::OnMouseUp);
        // Picked afresh, since OnMouseUp may have changed what lies under the pointer. The click
        // counts only if the release is over the pressed collider.
        if (pressed == Physics2D::OverlapPoint(
                           camera != nullptr
                               ? Vector2(camera->ScreenToWorldPoint(input.pointerPosition()))
                               : Vector2{})) {
            SendToObject(pressed, &Component::OnMouseUpAsButton);
        }
    }
}

}  // namespace pf
