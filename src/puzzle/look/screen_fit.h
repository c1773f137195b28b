#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace pf

namespace pf::puzzle {

// Keeps a puzzle scene's design area, `designSize` scene units with the camera at its centre,
// wholly on screen: screens at least as wide as the design area show its full height, narrower
// ones (tall phones, a narrowed window) its full width. The canvas is scaled the same way, so
// labels laid out at 200 canvas units to a scene unit stay where the board and buttons are.
class ScreenFit : public Component {
public:
    static constexpr Vector2 kDesignSize{5.4f, 9.6f};

    Vector2 designSize = kDesignSize;
    Ref<Camera> camera;
    Ref<ui::Canvas> canvas;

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

}  // namespace pf::puzzle
