/*
 * Gathers a scene's sharing and screenshot components on one new object, after requesting the Java
 * bridge they rely on.
 */
#include "device/device_objects.h"

#include "device/native_share.h"
#include "device/screenshot_handler.h"
#include "device/share_manager.h"
#include "platform/app/app_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/javabridge/java_bridge_system.h"

namespace pf::device {

GameObject* AddDeviceObjects(Engine& engine) {
    // The bridge publishes the "device" section from the scene's first frame.
    engine.GetSystem<java::JavaBridgeSystem>();
    const AppSettings& settings = engine.GetSystem<AppSettings>();
    GameObject* services = engine.CreateObject("DeviceServices");
    services->AddComponent<NativeShare>();
    // The address is filled in here from the "links.feedbackMail" setting, so this callback is
    // what ties the component to that key.
    services->AddComponent<ShareManager>([&settings](ShareManager& share) {
        share.feedbackAddress = settings.GetString("links.feedbackMail", "");
    });
    services->AddComponent<ScreenshotHandler>();
    return services;
}

}  // namespace pf::device
