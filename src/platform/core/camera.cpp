/*
 * Finds the main camera and converts between screen pixels and world units. A camera adds itself
 * to its engine's registry when it wakes, and each lookup goes through that list instead of the
 * scene. Both conversions use the camera's position and view size, so one undoes the other;
 * rotation and scale play no part.
 */
#include "platform/core/camera.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pf {
namespace {

// Not in the scene as a search sees it: inactive, or it or a parent is waiting to be destroyed.
bool Hidden(const Camera& camera) {
    if (!camera.isActiveAndEnabled()) return true;
    for (const Transform* t = camera.transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject()->destroyPending()) return true;
    }
    return false;
}

}  // namespace

Camera* Camera::main() {
    return MainOf(Engine::current());
}

Camera* Camera::MainOf(Engine& engine) {
    return engine.GetSystem<CameraRegistry>().Main();
}

void Camera::Awake() {
    gameObject()->engine().GetSystem<CameraRegistry>().Register(this);
}

Camera* CameraRegistry::Main() {
    // Must come first: the loop below uses each camera without testing for null.
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
    Camera* found = nullptr;
    for (const Ref<Camera>& ref : cameras_) {
        Camera* camera = ref.get();
        // Tag and visibility are read at each lookup, so retagging or disabling a camera takes
        // effect at once without registering again.
        if (!camera->gameObject()->CompareTag("MainCamera") || Hidden(*camera)) continue;
        // A second main camera is rare; only then does the hierarchy order decide.
        if (found == nullptr ||
            Transform::HierarchyBefore(*camera->transform(), *found->transform())) {
            found = camera;
        }
    }
    return found;
}

Vector2 Camera::viewSize() const {
    const Engine& engine = gameObject()->engine();
    const float aspect = static_cast<float>(engine.screenWidth()) /
                         static_cast<float>(engine.screenHeight() > 0 ? engine.screenHeight() : 1);
    // With orthographicSize 5 on a 1920 by 1080 screen this gives about 17.78 by 10 units.
    return {orthographicSize * 2 * aspect, orthographicSize * 2};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Engine& engine = gameObject()->engine();
    const Vector2 view = viewSize();
    const Vector3 c = transform()->position();
    // World units per pixel. With the view 10 units high on 1080 pixels that is about 0.00926, so
    // a point 540 pixels above the centre lies 5 units above the camera.
    const float sx = view.x / static_cast<float>(engine.screenWidth());
    const float sy = view.y / static_cast<float>(engine.screenHeight());
    // Offsets count from the screen's centre, which is where the camera's position appears. The z
    // passed in is a distance from the camera, so 0 gives a point in the camera's own plane.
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
