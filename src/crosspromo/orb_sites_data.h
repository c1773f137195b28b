#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "crosspromo/record.h"

namespace pf::crosspromo {

// The maker's pages for one family of apps, picked by a site name in the package name.
struct OrbSitesData {
    std::string siteName;
    std::string website;
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;
    std::string urlPlayStoreAccount;
    std::string urlAppStoreAccount;

    static constexpr std::string_view kXmlName = "OrbSitesData";
    static constexpr auto Fields() {
        using T = OrbSitesData;
        return std::tuple{Field{"siteName", &T::siteName},
                          Field{"website", &T::website},
                          Field{"privacyPolicyUrl", &T::privacyPolicyUrl},
                          Field{"termsOfUseUrl", &T::termsOfUseUrl},
                          Field{"urlPlayStoreAccount", &T::urlPlayStoreAccount},
                          Field{"urlAppStoreAccount", &T::urlAppStoreAccount}};
    }
    friend bool operator==(const OrbSitesData&, const OrbSitesData&) = default;
};

// The built-in site data of every app family.
struct OrbSitesDataScriptable {
    std::vector<OrbSitesData> listOfSitesData;

    // The first entry whose site name occurs in the package name, both in lower case.
    std::optional<OrbSitesData> GetSiteData(std::string_view packageName) const;

    static constexpr std::string_view kXmlName = "OrbSitesDataScriptable";
    static constexpr auto Fields() {
        return std::tuple{Field{"listOfSitesData", &OrbSitesDataScriptable::listOfSitesData}};
    }
    friend bool operator==(const OrbSitesDataScriptable&, const OrbSitesDataScriptable&) = default;
};

}  // namespace pf::crosspromo
