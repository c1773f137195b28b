#include "scenes/start_scene.h"

#include <string>

#include "crosspromo/orb_games.h"
#include "crosspromo/orb_settings.h"
#include "crosspromo/record.h"
#include "platform/app/app_settings.h"
#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "scenes/advertising_objects.h"

namespace pf {
namespace {

using crosspromo::OrbBasicGameSettingsData;
using crosspromo::OrbGames;
using crosspromo::OrbSettings;
using crosspromo::OrbSitesDataScriptable;

// What the app uses when the settings file has no value of its own.
constexpr const char* kSettingsServer = "http://127.0.0.1:18080/";
constexpr const char* kSettingsJsonPrefix = "{\"basicSettings\":";
constexpr const char* kGamesJsonPrefix = "{\"gamesdata\":";

OrbBasicGameSettingsData BuiltInRow(const AppSettings& settings) {
    OrbBasicGameSettingsData row;
    row.packageName = settings.GetString("app.packageName", "com.pebblefort.app");
    row.delayInAds = 30;
    if (const nlohmann::json* configured = settings.Find("crosspromo.builtInSettings")) {
        OrbBasicGameSettingsData read = row;
        std::string error;
        if (crosspromo::RecordFromJson(*configured, read, error)) {
            row = read;
        } else {
            Log::Error("Settings file: crosspromo.builtInSettings: " + error);
        }
    }
    return row;
}

OrbSitesDataScriptable SitesData(const AppSettings& settings) {
    OrbSitesDataScriptable sites;
    if (const nlohmann::json* configured = settings.Find("crosspromo.sites")) {
        std::string error;
        if (!crosspromo::ValueFromJson(*configured, sites.listOfSitesData, error)) {
            Log::Error("Settings file: crosspromo.sites: " + error);
            sites = {};
        }
    }
    return sites;
}

// The maker's links of the settings file, for a run whose cross-promotion statics are fresh (each
// engine starts with them reset).
void TakeCrossPromotionLinks(const AppSettings& settings) {
    OrbGames::termsOfUseUrl = settings.GetString("crosspromo.links.termsOfUseUrl", "");
    OrbGames::privacyPolicyUrl = settings.GetString("crosspromo.links.privacyPolicyUrl", "");
    OrbGames::urlAppStoreAccount = settings.GetString("crosspromo.links.urlAppStoreAccount", "");
    OrbGames::urlPlayStoreAccount = settings.GetString("crosspromo.links.urlPlayStoreAccount", "");
}

// Opens its scene when tapped; an unknown scene is only logged by the engine.
class LauncherButton : public Component {
public:
    std::string sceneName;
    void OnMouseUpAsButton() override {
        Log::Info("Launcher: opening " + sceneName);
        SceneManager::LoadScene(sceneName);
    }
};

void AddLauncherButton(Engine& engine, const std::string& name, const std::string& scene, float y,
                       Color color) {
    GameObject* button = engine.CreateObject(name);
    button->transform()->SetPosition({0, y, 0});
    auto* sprite = button->AddComponent<SpriteRenderer>();
    sprite->sprite = "rounded_rect";
    sprite->size = {6, 1.8f};
    sprite->SetColor(color);
    button->AddComponent<BoxCollider2D>()->size = {6, 1.8f};
    button->AddComponent<LauncherButton>()->sceneName = scene;
}

void BuildStartScene(Engine& engine) {
    const AppSettings& settings = engine.GetSystem<AppSettings>();
    // A kept OrbSettings means this run already started; its row, links and listeners stay.
    if (!OrbSettings::instance) TakeCrossPromotionLinks(settings);

    CreateMainCamera(engine, 9.6f);

    // The scene settings are set up before Awake.
    engine.CreateObject("OrbSettings")->AddComponent<OrbSettings>([&](OrbSettings& orbSettings) {
        orbSettings.gameSettingsLink =
            settings.GetString("crosspromo.settingsServer", kSettingsServer);
        orbSettings.jsonPrefix =
            settings.GetString("crosspromo.settingsJsonPrefix", kSettingsJsonPrefix);
        orbSettings.basicGameSettings.basicSettings = BuiltInRow(settings);
    });
    engine.CreateObject("OrbGames")->AddComponent<OrbGames>([&](OrbGames& orbGames) {
        orbGames.jsonPrefix = settings.GetString("crosspromo.gamesJsonPrefix", kGamesJsonPrefix);
        orbGames.sitesBasicData = SitesData(settings);
    });

    // Advertising starts once the settings row above arrives and allows it.
    AddAdvertisingObjects(engine);

    AddLauncherButton(engine, "MergeDiceButton", "LoadScene", 3.0f, Color::Hex(0xf2b33d));
    AddLauncherButton(engine, "PuzzleButton", "PuzzleHome", 0.0f, Color::Hex(0x3d8bf2));
    AddLauncherButton(engine, "GalleryButton", "Gallery", -3.0f, Color::Hex(0x5cc46a));

    // The names over the buttons; the camera shows 100 canvas units per world unit, and the
    // labels let taps through to the buttons' colliders.
    GameObject* canvas = ui::CreateCanvas(engine, "LauncherCanvas");
    const auto label = [&](const std::string& name, const std::string& text, float y, int size) {
        ui::AddLabel(canvas->transform(), name, ui::Layout::Centre({900, 200}, {0, y}), text, size)
            ->raycastTarget = false;
    };
    label("Title", "Pebble Fort", 700, 110);
    label("MergeDiceLabel", "Merge Dice", 300, 64);
    label("PuzzleLabel", "Sliding Blocks", 0, 64);
    label("GalleryLabel", "Gallery", -300, 64);
    AddAdvertisingDoors(canvas);
}

}  // namespace

void RegisterStartScene(Engine& engine) {
    engine.RegisterScene("Start", 0, BuildStartScene);
}

}  // namespace pf
