#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {
class Camera;
}

namespace pf::ui {

class Canvas;

// Keeps a scene's design area, `designSize` scene units with the camera at its centre, wholly on
// screen: screens at least as wide as the design area show its full height, narrower ones (tall
// phones, a narrowed window) its full width. The canvas is scaled the same way, so interface laid
// out on the reference resolution stays where the scene's objects are. The default design area
// is the reference resolution at 200 canvas units to a scene unit.
class ScreenFit : public Component {
public:
    static constexpr Vector2 kDesignSize{5.4f, 9.6f};

    Vector2 designSize = kDesignSize;
    Ref<Camera> camera;
    Ref<Canvas> canvas;

    // Adds a ScreenFit to the camera's object that fits the camera and the canvas on
    // `canvasObject`.
    static ScreenFit* Attach(Camera* camera, GameObject* canvasObject);

    void Awake() override;
    void Update() override;

    // The camera's half height for a screen of the given size.
    static float OrthographicSize(Vector2 design, int screenWidth, int screenHeight);

private:
    void Fit();
};

}  // namespace pf::ui
