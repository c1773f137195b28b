#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_system.h"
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

    // The active and enabled camera of an active object tagged "MainCamera" (of several, the
    // first in hierarchy order); null when none. Answered from the cameras that have woken,
    // without walking the scene.
    static Camera* main();
    // The same for a given engine (the drawing of one engine while another is current).
    static Camera* MainOf(Engine& engine);

    // Makes the camera known to its engine's camera list, which the main-camera lookup reads.
    void Awake() override;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World-space size of the visible area.
    Vector2 viewSize() const;
};

// The cameras of one engine that have woken, as colliders and canvases register theirs.
class CameraRegistry : public EngineSystem {
public:
    explicit CameraRegistry(Engine& /*engine*/) {}
    void Register(Camera* camera) { cameras_.emplace_back(camera); }
    Camera* Main();

private:
    // Gone cameras resolve to null and are dropped.
    std::vector<Ref<Camera>> cameras_;
};

// A scene's "Main Camera": an object of that name tagged "MainCamera" at `position` (10 units
// in front of the world by default) with an orthographic camera showing `orthographicSize`
// units from the centre to the top edge.
Camera* CreateMainCamera(Engine& engine, float orthographicSize,
                         Color background = Camera::DefaultBackground(),
                         Vector3 position = {0, 0, -10});

}  // namespace pf
