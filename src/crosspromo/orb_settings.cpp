/*
 * Requests the app's settings row by an HTTP form post and publishes the outcome through statics.
 * Start puts the built-in row in force and launches a coroutine that waits frame by frame for the
 * answer. HandleAnswer then replaces the row if the answer can be read, and tells the listeners
 * once, with "Success" or the error text. A failed request or unreadable answer leaves the static
 * row as it was.
 */
#include "crosspromo/orb_settings.h"

#include <optional>

#include "crosspromo/app_identity.h"
#include "crosspromo/json_xml_helper.h"
#include "crosspromo/orb_games.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/single_instance.h"
#include "platform/log/log.h"
#include "platform/net/http_system.h"

namespace pf::crosspromo {

void OrbSettings::ResetStatics() {
    instance.reset();
    basicSettings = {};
    GameSettingsFetchNotifies.Clear();
    dbLink.clear();
    lastSettingsNotify.clear();
}

void OrbSettings::Awake() {
    duplicate_ = !ClaimSingleInstance(*this, instance, KeptAcrossLoads::Yes);
    // A duplicate leaves before touching the shared link or the dump section, which belong to the
    // instance that claimed the place.
    if (duplicate_) return;
    dbLink = gameSettingsLink + dbFolder + "/";
    section_ = InspectorSection("settings", [] {
        nlohmann::json packages = nlohmann::json::array();
        for (const OrbGameListData& game : OrbGames::gamesList.gamesdata) {
            packages.push_back(game.packageName);
        }
        return nlohmann::json{{"basicSettings", RecordToJson(basicSettings)},
                              {"lastSettingsNotify", lastSettingsNotify},
                              {"gamesList", std::move(packages)},
                              {"dbLink", dbLink}};
    });
}

void OrbSettings::Start() {
    if (duplicate_) return;
    // Gives readers of the static a usable row while the request is still under way.
    basicSettings = basicGameSettings.basicSettings;
    FetchGameData(ApplicationIdentifier());
}

void OrbSettings::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the reference to the instance that stays.
    if (instance.get() == this) instance.reset();
}

void OrbSettings::FetchGameData(const std::string& packageName) {
    StartCoroutine(RequestSettings(packageName));
}

// The name is taken by value because the coroutine lives on over several frames, when a reference
// to the caller's string could be dangling.
Routine OrbSettings::RequestSettings(std::string packageName) {
    // Shared with the callback, which may run after this routine ended with its component.
    auto answer = std::make_shared<std::optional<net::HttpResponse>>();
    gameObject()->engine().GetSystem<net::HttpSystem>().client().PostForm(
        gameSettingsLink + dbFolder + "/" + gameSettingsFileName,
        {{"tablename", tableName}, {"packageName", packageName}},
        [answer](net::HttpResponse response) { *answer = std::move(response); }, maxAnswerBytes);
    // A plain frame wait: no awaited temporary owns a share of the answer.
    while (!answer->has_value()) co_await NextFrame{};
    HandleAnswer(**answer);
}

void OrbSettings::HandleAnswer(const net::HttpResponse& response) {
    Log::Info("Response:" + response.body);
    if (!response.ok) {
        Log::Error(response.error);
        Tell(response.error);
        return;
    }
    // An answer containing "Not Found" skips the parsing: the row in force stays, and listeners
    // still hear "Success".
    if (response.body.find("Not Found") == std::string::npos) {
        std::string error;
        if (!JsonXmlHelper::LoadFromString(basicGameSettings, jsonPrefix + response.body + "}",
                                           false, &error)) {
            // An unreadable answer is a failure: the row in force stays and nobody hears
            // "Success".
            const std::string text = "Invalid settings answer: " + error;
            Log::Error(text);
            Tell(text);
            return;
        }
        Log::Info("Form upload complete! " + response.body);
        // Copied only after the whole answer was read, so a failed parse never reaches the static
        // row.
        basicSettings = basicGameSettings.basicSettings;
    }
    Tell("Success");
}

void OrbSettings::Tell(const std::string& text) {
    // Stored first, so a listener that reads lastSettingsNotify while being told finds the same
    // text.
    lastSettingsNotify = text;
    GameSettingsFetchNotifies.Notify(text);
}

}  // namespace pf::crosspromo
