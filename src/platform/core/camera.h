#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

class Engine;

// An orthographic camera looking down +z. `orthographicSize` is half the visible height in world
// units; the width follows the screen's aspect.
class Camera : public Cloneable<Camera> {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = DefaultBackground();
    int depth = 0;

    static Color DefaultBackground() { return Color::Hex(0x1e2a38); }

    // The object tagged "MainCamera" with a Camera, or the first camera; null when none.
    static Camera* main();
    // The same for a given engine (the drawing of one engine while another is current).
    static Camera* MainOf(Engine& engine);

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World-space size of the visible area.
    Vector2 viewSize() const;
};

// A scene's "Main Camera": an object of that name tagged "MainCamera" at `position` (10 units
// in front of the world by default) with an orthographic camera showing `orthographicSize`
// units from the centre to the top edge.
Camera* CreateMainCamera(Engine& engine, float orthographicSize,
                         Color background = Camera::DefaultBackground(),
                         Vector3 position = {0, 0, -10});

}  // namespace pf
