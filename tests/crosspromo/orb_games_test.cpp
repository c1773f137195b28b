/*
 * Checks how a package name finds its site record and how the start scene then fills the static
 * links of OrbGames. The first test asks GetSiteData directly; the others pass settings as JSON,
 * step one frame and read the links. Their base address is a closed port, so the links can come
 * only from those settings and not from a server's answer.
 */
#include "crosspromo/orb_games.h"

#include <gtest/gtest.h>

#include <string>

#include "crosspromo/orb_sites_data.h"
#include "crosspromo/start_scene_fixture.h"
#include "platform/net/loopback.h"

namespace pf::crosspromo {
namespace {

using pf::crosspromo::testing::BaseUrl;
using pf::crosspromo::testing::StartSceneRun;

// The last field, the App Store link, stays empty, which the test of the kept link relies on.
OrbSitesData Site(const std::string& name, const std::string& tag) {
    return {name,
            "https://" + tag + "/",
            "https://" + tag + "/privacy",
            "https://" + tag + "/terms",
            "https://play/" + tag,
            ""};
}

TEST(SiteData, MatchesTheFirstSiteNameInThePackageIgnoringLetterCase) {
    const OrbSitesDataScriptable sites{{Site("PebbleFort", "a"), Site("dice", "b")}};
    struct Case {
        const char* package;
        const char* website;  // null: no match
    };
    for (const Case& c :
         {Case{"com.pebblefort.tiles", "https://a/"}, Case{"COM.PEBBLEFORT.DICE", "https://a/"},
          Case{"com.maker.Dice", "https://b/"}, Case{"com.maker.tiles", nullptr},
          Case{"", nullptr}}) {
        SCOPED_TRACE(c.package);
        const auto site = sites.GetSiteData(c.package);
        ASSERT_EQ(site.has_value(), c.website != nullptr);
        if (site) {
            EXPECT_EQ(site->website, c.website);
        }
    }
}

TEST(SiteData, StartTakesTheFamilysLinksAndKeepsAnAppStoreLinkWhenTheSiteHasNone) {
    // "PEBBLE" matches "com.Pebble.Fort" although it is just a part of it in other letter case.
    const nlohmann::json sites = nlohmann::json::array({RecordToJson(Site("PEBBLE", "a"))});
    StartSceneRun run(BaseUrl(pf::testing::ClosedPort()),
                      {{"app", {{"packageName", "com.Pebble.Fort"}}},
                       {"crosspromo",
                        {{"sites", sites},
                         {"links",
                          {{"urlAppStoreAccount", "https://apps/maker"},
                           {"privacyPolicyUrl", "https://default/privacy"}}}}}});
    run.engine().StepFrames(1);
    // Both the site and the default links name a privacy page, so this shows that the site's link
    // wins.
    EXPECT_EQ(OrbGames::privacyPolicyUrl, "https://a/privacy");
    EXPECT_EQ(OrbGames::termsOfUseUrl, "https://a/terms");
    EXPECT_EQ(OrbGames::urlPlayStoreAccount, "https://play/a");
    EXPECT_EQ(OrbGames::urlAppStoreAccount, "https://apps/maker");
}

TEST(SiteData, StartWithoutAMatchingSiteKeepsTheDefaultLinksAndSaysSo) {
    StartSceneRun run(BaseUrl(pf::testing::ClosedPort()),
                      {{"crosspromo", {{"links", {{"privacyPolicyUrl", "https://default/p"}}}}}});
    run.engine().StepFrames(1);
    EXPECT_EQ(OrbGames::privacyPolicyUrl, "https://default/p");
    EXPECT_TRUE(run.log.Contains("Site Data Not found for the package com.maker.pebblefort"));
}

}  // namespace
}  // namespace pf::crosspromo
