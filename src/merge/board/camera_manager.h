#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {
class Camera;
}

namespace pf::merge {

// Where the main camera looks at the board. Screens hide the board by moving the camera away;
// the board's input works only while the camera is at home.
class CameraManager : public Component {
public:
    static inline Ref<CameraManager> instance;

    Vector3 originalPosition{};

    void Awake() override;
    void OnDestroy() override;

    // The main camera is at originalPosition (true when there is no camera manager).
    static bool CameraAtHome();
    static void MoveCameraHome();
    static void MoveCameraAway();
    // The main camera: the one found on creation, looked up again only when it has gone
    // (looking it up walks the scene, and the board asks every frame).
    static Camera* MainCamera();
    // A screen point in the world through the main camera (unchanged without one).
    static Vector3 ScreenToWorld(Vector3 screen);

private:
    Ref<Camera> camera_;
};

}  // namespace pf::merge
