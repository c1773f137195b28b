#include "scenes/remote_settings_objects.h"

#include <string>

#include "crosspromo/orb_games.h"
#include "crosspromo/orb_settings.h"
#include "crosspromo/record.h"
#include "platform/app/app_settings.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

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

}  // namespace

void AddRemoteSettingsObjects(Engine& engine) {
    const AppSettings& settings = engine.GetSystem<AppSettings>();
    // A kept OrbSettings means this run already started; its row, links and listeners stay.
    if (!OrbSettings::instance) TakeCrossPromotionLinks(settings);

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
}

}  // namespace pf
