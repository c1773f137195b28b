/*
 * Finds the site data of an app by a plain, case-blind substring search through the list.
 */
#include "crosspromo/orb_sites_data.h"

#include <algorithm>
#include <cctype>

namespace pf::crosspromo {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<OrbSitesData> OrbSitesDataScriptable::GetSiteData(
    std::string_view packageName) const {
    const std::string package = Lower(packageName);
    for (const OrbSitesData& site : listOfSitesData) {
        // List order settles overlaps: with "game" listed before "gamehub", a package containing
        // "gamehub" gets the "game" entry.
        if (package.find(Lower(site.siteName)) != std::string::npos) return site;
    }
    return std::nullopt;
}

}  // namespace pf::crosspromo
