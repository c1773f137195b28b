/*
 * On start, copies the links listed for this app's package into static fields, then posts for the
 * games list and waits for the answer in a coroutine. A readable answer goes through the member
 * gamesListData into the static gamesList before listeners hear "Success". A failed request or
 * unreadable text leaves the list alone and sends the error text instead.
 */
#include "crosspromo/orb_games.h"

#include <memory>
#include <optional>

#include "crosspromo/app_identity.h"
#include "crosspromo/json_xml_helper.h"
#include "crosspromo/orb_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/net/http_system.h"

namespace pf::crosspromo {

void OrbGames::ResetStatics() {
    termsOfUseUrl.clear();
    privacyPolicyUrl.clear();
    urlAppStoreAccount.clear();
    urlPlayStoreAccount.clear();
    gamesList = {};
    MoreGamesFetchNotifies.Clear();
}

void OrbGames::Start() {
    TakeSiteLinks();
    StartCoroutine(RequestGamesList());
}

void OrbGames::TakeSiteLinks() {
    const std::string packageName = ApplicationIdentifier();
    const std::optional<OrbSitesData> site = sitesBasicData.GetSiteData(packageName);
    if (!site) {
        Log::Info("Site Data Not found for the package " + packageName);
        return;
    }
    termsOfUseUrl = site->termsOfUseUrl;
    privacyPolicyUrl = site->privacyPolicyUrl;
    urlPlayStoreAccount = site->urlPlayStoreAccount;
    // An empty value keeps the link already held, while the three links above are overwritten even
    // by empty ones.
    if (!site->urlAppStoreAccount.empty()) urlAppStoreAccount = site->urlAppStoreAccount;
}

Routine OrbGames::RequestGamesList() {
    // Shared with the callback, so the slot stays valid if the coroutine goes away before the
    // answer arrives.
    auto answer = std::make_shared<std::optional<net::HttpResponse>>();
    gameObject()->engine().GetSystem<net::HttpSystem>().client().PostForm(
        OrbSettings::dbLink + moreGamesListFileName, {{"tablename", "gamesdata"}},
        [answer](net::HttpResponse response) { *answer = std::move(response); });
    // A plain frame wait: no awaited temporary owns a share of the answer.
    while (!answer->has_value()) co_await NextFrame{};
    HandleAnswer(**answer);
}

void OrbGames::HandleAnswer(const net::HttpResponse& response) {
    Log::Info("Response:" + response.body);
    if (!response.ok) {
        Log::Error(response.error);
        MoreGamesFetchNotifies.Notify(response.error);
        return;
    }
    // A body containing "Not Found" is not parsed: gamesListData keeps its content, which is
    // published again below, and listeners still hear "Success".
    if (response.body.find("Not Found") == std::string::npos) {
        std::string error;
        // Passing true for isArray keeps the list's brackets. For example, with {"gamesdata": as
        // the prefix, a body of [] becomes {"gamesdata":[]}.
        if (!JsonXmlHelper::LoadFromString(gamesListData, jsonPrefix + response.body + "}", true,
                                           &error)) {
            // An unreadable answer is a failure: the list stays and nobody hears "Success".
            const std::string text = "Invalid games list answer: " + error;
            Log::Error(text);
            MoreGamesFetchNotifies.Notify(text);
            return;
        }
        Log::Info(response.body);
    }
    gamesList = gamesListData;
    MoreGamesFetchNotifies.Notify("Success");
}

}  // namespace pf::crosspromo
