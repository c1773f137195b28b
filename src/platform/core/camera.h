#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

// An orthographic camera looking down +z. `orthographicSize` is half the visible height in world
// units; the width follows the screen's aspect.
class Camera : public Cloneable<Camera> {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Hex(0x1e2a38);
    int depth = 0;

    // The object tagged "MainCamera" with a Camera, or the first camera; null when none.
    static Camera* main();

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World-space size of the visible area.
    Vector2 viewSize() const;
};

}  // namespace pf
