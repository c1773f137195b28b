#pragma once

#include <string>

#include "crosspromo/fetch_notifier.h"
#include "crosspromo/orb_games_list.h"
#include "crosspromo/orb_sites_data.h"
#include "platform/core/component.h"

namespace pf::net {
struct HttpResponse;
}

namespace pf::crosspromo {

// Fetches the maker's games list at start and picks the maker's links for the app's family.
class OrbGames : public Component {
public:
    static inline std::string termsOfUseUrl;
    static inline std::string privacyPolicyUrl;
    static inline std::string urlAppStoreAccount;
    static inline std::string urlPlayStoreAccount;
    // The last games list fetched.
    static inline OrbGamesList gamesList;
    // Told "Success" or the error text when a games-list answer has been handled.
    static inline FetchNotifier MoreGamesFetchNotifies;

    // Back to a fresh run: no links, an empty list, no listeners. Every engine starts and ends
    // with it.
    static void ResetStatics();
    static inline const ResetWithEachEngine resetWithEngine{&ResetStatics};

    std::string moreGamesListFileName = "getmoregames.php";
    // Put before the answer (and "}" after it) to make it one JSON object.
    std::string jsonPrefix;
    OrbSitesDataScriptable sitesBasicData;
    // The holder answers are read into.
    OrbGamesList gamesListData;

    void Start() override;

private:
    void TakeSiteLinks();
    Routine RequestGamesList();
    void HandleAnswer(const net::HttpResponse& response);
};

}  // namespace pf::crosspromo
