/*
 * Keeps the whole design area visible at any window shape by setting the camera's size and the
 * canvas's match value together each frame.
 */
#include "platform/ui/screen_fit.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace pf::ui {

// The result is half the visible height. A 10 by 20 design on a 100 by 400 screen has aspect 0.25,
// so the size grows from 10 to 20 and the visible width stays 10.
float ScreenFit::OrthographicSize(Vector2 design, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || design.x <= 0 || design.y <= 0) {
        return design.y / 2;
    }
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (aspect >= design.x / design.y) return design.y / 2;
    return design.x / aspect / 2;
}

ScreenFit* ScreenFit::Attach(Camera* camera, GameObject* canvasObject) {
    auto* fit = camera->gameObject()->AddComponent<ScreenFit>();
    fit->camera = camera;
    fit->canvas = canvasObject->GetComponent<Canvas>();
    return fit;
}

void ScreenFit::Awake() {
    Fit();
}

// Every frame, since the window may be resized at any time; it costs a division.
void ScreenFit::Update() {
    Fit();
}

void ScreenFit::Fit() {
    const int width = Screen::width();
    const int height = Screen::height();
    const float size = OrthographicSize(designSize, width, height);
    // True when the width was the limit, so the canvas switches sides together with the camera.
    const bool narrow = size > designSize.y / 2;
    if (Camera* c = camera.get()) c->orthographicSize = size;
    if (Canvas* c = canvas.get()) c->matchWidthOrHeight = narrow ? 0.0f : 1.0f;
}

}  // namespace pf::ui
