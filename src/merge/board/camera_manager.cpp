#include "merge/board/camera_manager.h"

#include "platform/core/camera.h"
#include "platform/core/transform.h"

namespace pf::merge {

void CameraManager::Awake() {
    instance = this;
    if (Camera* camera = Camera::main()) originalPosition = camera->transform()->position();
}

void CameraManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

bool CameraManager::CameraAtHome() {
    CameraManager* manager = instance.get();
    Camera* camera = Camera::main();
    if (manager == nullptr || camera == nullptr) return true;
    const Vector3 d = camera->transform()->position() - manager->originalPosition;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

void CameraManager::MoveCameraHome() {
    CameraManager* manager = instance.get();
    Camera* camera = Camera::main();
    if (manager != nullptr && camera != nullptr) {
        camera->transform()->SetPosition(manager->originalPosition);
    }
}

void CameraManager::MoveCameraAway() {
    if (Camera* camera = Camera::main()) camera->transform()->SetPosition({9999, 9999, 9999});
}

}  // namespace pf::merge
