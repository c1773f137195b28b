#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_system.h"
#include "platform/core/math.h"

namespace pf {

class Engine;

// An axis-aligned 2D box in the object's space (size scaled by the object's world scale).
class BoxCollider2D : public Cloneable<BoxCollider2D> {
public:
    Vector2 size{1, 1};
    Vector2 offset{0, 0};

    bool OverlapPoint(Vector2 world) const;
    // The box in world space.
    Rect worldBounds() const;

    // Makes the collider known to the pointer picking, which then looks only at colliders.
    void Awake() override;
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vector2 point{};
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const { return collider != nullptr ? collider->transform() : nullptr; }
};

class Physics2D {
public:
    // The collider under a world point: the nearest to the camera (smallest z), among equals the
    // last in hierarchy order (of siblings, the newest). Only enabled colliders of active objects
    // take part. OverlapPointAll: nearest first, equals in hierarchy order.
    static BoxCollider2D* OverlapPoint(Vector2 world);
    static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 world);
    // A ray from `origin` along `direction`. With a zero direction it is a point test, which is
    // how 2D pointer picking is done.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e9f);
};

// Sends OnMouseDown/Drag/Up/UpAsButton/Enter/Exit to the components of the collider under the
// pointer, as seen through the main camera. The pointer is tested on every frame it is pressed,
// held, released or moved, and on every frame while a collider is hovered or pressed; a still
// pointer over nothing is not tested, so a collider that comes under it is entered once the
// pointer moves.
class ColliderPointerSystem : public EngineSystem {
public:
    explicit ColliderPointerSystem(Engine& engine) : engine_(engine) {}
    void BeginFrame() override;

    void Register(BoxCollider2D* collider) { colliders_.emplace_back(collider); }
    // The enabled colliders of active objects (none of them waiting to be destroyed) whose box
    // holds the point, in no particular order. The list is reused by the next call.
    const std::vector<BoxCollider2D*>& CollidersAt(Vector2 world);

private:
    Engine& engine_;
    // Every collider that has woken, in no order; gone ones resolve to null and are dropped.
    std::vector<Ref<BoxCollider2D>> colliders_;
    std::vector<BoxCollider2D*> hits_;
    Ref<BoxCollider2D> pressed_;
    Ref<BoxCollider2D> hovered_;
    Vector2 lastPosition_{-1, -1};
};

}  // namespace pf
