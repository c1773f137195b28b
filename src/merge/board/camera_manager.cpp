/*
 * Gives shared access to the main camera and remembers where that camera stood when the manager
 * woke, so that it can be moved far away and later put back.
 */
#include "merge/board/camera_manager.h"

#include "platform/core/camera.h"
#include "platform/core/transform.h"

namespace pf::merge {

void CameraManager::Awake() {
    instance = this;
    camera_ = Camera::main();
    if (Camera* camera = camera_.get()) originalPosition = camera->transform()->position();
}

Camera* CameraManager::MainCamera() {
    CameraManager* manager = instance.get();
    if (manager != nullptr) {
        Camera* cached = manager->camera_.get();
        // The kept camera is used only while active and enabled; otherwise the main camera is
        // looked up anew.
        if (cached != nullptr && cached->isActiveAndEnabled()) return cached;
        manager->camera_ = Camera::main();
        return manager->camera_.get();
    }
    return Camera::main();
}

Vector3 CameraManager::ScreenToWorld(Vector3 screen) {
    Camera* camera = MainCamera();
    return camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
}

void CameraManager::OnDestroy() {
    // Another manager may have taken over the instance, which then must stay.
    if (instance.get() == this) instance.reset();
}

bool CameraManager::CameraAtHome() {
    CameraManager* manager = instance.get();
    Camera* camera = MainCamera();
    if (manager == nullptr || camera == nullptr) return true;
    // The squared distance is compared, so the tolerance is 0.00001 units.
    return (camera->transform()->position() - manager->originalPosition).sqrMagnitude() < 1e-10f;
}

void CameraManager::MoveCameraHome() {
    CameraManager* manager = instance.get();
    Camera* camera = MainCamera();
    if (manager != nullptr && camera != nullptr) {
        camera->transform()->SetPosition(manager->originalPosition);
    }
}

void CameraManager::MoveCameraAway() {
    if (Camera* camera = MainCamera()) camera->transform()->SetPosition({9999, 9999, 9999});
}

}  // namespace pf::merge
