#include "platform/core/camera.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pf {

Camera* Camera::main() {
    return MainOf(Engine::current());
}

Camera* Camera::MainOf(Engine& engine) {
    for (GameObject* go : engine.FindAllWithTag("MainCamera")) {
        if (auto* cam = go->GetComponent<Camera>(); cam != nullptr && cam->isActiveAndEnabled()) {
            return cam;
        }
    }
    return nullptr;
}

Vector2 Camera::viewSize() const {
    const Engine& engine = gameObject()->engine();
    const float aspect = static_cast<float>(engine.screenWidth()) /
                         static_cast<float>(engine.screenHeight() > 0 ? engine.screenHeight() : 1);
    return {orthographicSize * 2 * aspect, orthographicSize * 2};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Engine& engine = gameObject()->engine();
    const Vector2 view = viewSize();
    const Vector3 c = transform()->position();
    const float sx = view.x / static_cast<float>(engine.screenWidth());
    const float sy = view.y / static_cast<float>(engine.screenHeight());
    return {c.x + (screen.x - engine.screenWidth() / 2.0f) * sx,
            c.y + (screen.y - engine.screenHeight() / 2.0f) * sy, c.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Engine& engine = gameObject()->engine();
    const Vector2 view = viewSize();
    const Vector3 c = transform()->position();
    return {(world.x - c.x) / view.x * static_cast<float>(engine.screenWidth()) +
                engine.screenWidth() / 2.0f,
            (world.y - c.y) / view.y * static_cast<float>(engine.screenHeight()) +
                engine.screenHeight() / 2.0f,
            world.z - c.z};
}

Camera* CreateMainCamera(Engine& engine, float orthographicSize, Color background,
                         Vector3 position) {
    GameObject* object = engine.CreateObject("Main Camera");
    object->tag = "MainCamera";
    object->transform()->SetPosition(position);
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = background;
    return camera;
}

}  // namespace pf
