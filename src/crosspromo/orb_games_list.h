/*
 * Describes the games list as records whose Fields() pairs each JSON name with a member pointer,
 * which lets JsonXmlHelper convert them without code written per type. An answer such as
 * {"gamesdata":[{"sno":1,"packageName":"a","appStoreId":"b"}]} reads as a list of one game.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "crosspromo/record.h"

namespace pf::crosspromo {

// One of the maker's games in the games list.
struct OrbGameListData {
    int sno = 0;
    std::string packageName;
    std::string appStoreId;

    static constexpr std::string_view kXmlName = "OrbGameListData";
    // A new member must be added here too, or the converters do not see it, although the defaulted
    // comparison does.
    static constexpr auto Fields() {
        using T = OrbGameListData;
        return std::tuple{Field{"sno", &T::sno}, Field{"packageName", &T::packageName},
                          Field{"appStoreId", &T::appStoreId}};
    }
    friend bool operator==(const OrbGameListData&, const OrbGameListData&) = default;
};

struct OrbGamesList {
    std::vector<OrbGameListData> gamesdata;

    static constexpr std::string_view kXmlName = "OrbGamesList";
    static constexpr auto Fields() {
        return std::tuple{Field{"gamesdata", &OrbGamesList::gamesdata}};
    }
    friend bool operator==(const OrbGamesList&, const OrbGamesList&) = default;
};

}  // namespace pf::crosspromo
