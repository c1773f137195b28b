#include "scenes/start_scene.h"

#include "ads/ad_manager.h"
#include "ads/ad_popups.h"
#include "ads/ad_texts.h"
#include "ads/xml_menu.h"
#include "hub/rewards/rewards.h"
#include "platform/app/app_settings.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"
#include "scenes/advertising_objects.h"
#include "scenes/remote_settings_objects.h"

namespace pf {
namespace {

// Under the advertising manager's pop-ups, over anything else of the scene.
constexpr int kSplashSortingOrder = 100;

void BuildStartScene(Engine& engine) {
    const AppSettings& settings = engine.GetSystem<AppSettings>();
    CreateMainCamera(engine, 9.6f, Color::Hex(0x1d2b45));
    AddRemoteSettingsObjects(engine);
    // Advertising starts once the settings row arrives and allows it.
    // The greeting's payments count a daily task before the hub opens.
    hub::StartTaskCounting();
    AddAdvertisingObjects(engine);
    ads::AddAdManager(
        engine, {.packageName = settings.GetString("app.packageName", "com.pebblefort.app"),
                 .moreGamesLink = settings.GetString("crosspromo.links.urlPlayStoreAccount", "")});

    GameObject* splash = ui::CreateCanvas(engine, "splashimage", kSplashSortingOrder);
    GameObject* cover =
        ui::AddPanel(splash->transform(), "Cover", ui::Layout::Stretch(), Color::Hex(0x1d2b45), "");
    ads::AddLocalizedLabel(cover->transform(), "Title", ui::Layout::Centre({900, 200}, {0, 120}),
                           ads::texts::kAppName, 110, Color::White());
    ads::AddLocalizedLabel(cover->transform(), "Loading", ui::Layout::Centre({900, 120}, {0, -80}),
                           ads::texts::kLoading, 56, Color::Hex(0xc9d6ea));

    engine.CreateObject("XMLMenu")->AddComponent<ads::XMLMenu>([&](ads::XMLMenu& menu) {
        menu.splashimage = splash;
        // The kept manager's cover: a second manager goes with its pop-ups.
        if (ads::AdManager* live = ads::AdManager::Instance())
            menu.loadingimage = live->loadingimage;
    });
}

}  // namespace

void RegisterStartScene(Engine& engine) {
    engine.RegisterScene("Start", 0, BuildStartScene);
}

}  // namespace pf
