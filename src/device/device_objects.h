#pragma once

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::device {

// The scene's device services on one object "DeviceServices": NativeShare, ShareManager (with
// the feedback address of the settings file) and ScreenshotHandler. A scene whose panels share
// adds them; they go with the scene.
GameObject* AddDeviceObjects(Engine& engine);

}  // namespace pf::device
