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
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vector2 point{};
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const { return collider != nullptr ? collider->transform() : nullptr; }
};

class Physics2D {
public:
    // The collider under a world point: the nearest to the camera (smallest z), the newest among
    // equals. Only enabled colliders of active objects take part.
    static BoxCollider2D* OverlapPoint(Vector2 world);
    static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 world);
    // A ray from `origin` along `direction`. With a zero direction it is a point test, which is
    // how 2D pointer picking is done.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e9f);
};

// Sends OnMouseDown/Drag/Up/UpAsButton/Enter/Exit to the components of the collider under the
// pointer, as seen through the main camera.
class ColliderPointerSystem : public EngineSystem {
public:
    explicit ColliderPointerSystem(Engine& engine) : engine_(engine) {}
    void BeginFrame() override;

private:
    Engine& engine_;
    Ref<BoxCollider2D> pressed_;
    Ref<BoxCollider2D> hovered_;
    Vector2 lastPosition_{-1, -1};
};

}  // namespace pf
