#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "crosspromo/record.h"

namespace pf::crosspromo {

// One settings row of the settings server; the field names are the JSON member names.
struct OrbBasicGameSettingsData {
    int sno = 0;
    // 0: in-house advertisements off.
    int adsVisibility = 0;
    std::string packageName;
    // Image id of the full-screen in-house advertisement, also the promoted app's id.
    std::string bigAd;
    std::string smallAd;
    std::string featureAd;
    std::string exitAd;
    // Ids of the more-games entries joined by "|".
    std::string moregamesAd;
    // The app version for which in-house advertisements are off.
    std::string disableAdsVersions;
    int delayInAds = 0;
    int adsNetworkPriority = 0;

    static constexpr std::string_view kXmlName = "OrbBasicGameSettingsData";
    static constexpr auto Fields() {
        using T = OrbBasicGameSettingsData;
        return std::tuple{Field{"sno", &T::sno},
                          Field{"adsVisibility", &T::adsVisibility},
                          Field{"packageName", &T::packageName},
                          Field{"bigAd", &T::bigAd},
                          Field{"smallAd", &T::smallAd},
                          Field{"featureAd", &T::featureAd},
                          Field{"exitAd", &T::exitAd},
                          Field{"moregamesAd", &T::moregamesAd},
                          Field{"disableAdsVersions", &T::disableAdsVersions},
                          Field{"delayInAds", &T::delayInAds},
                          Field{"adsNetworkPriority", &T::adsNetworkPriority}};
    }
    friend bool operator==(const OrbBasicGameSettingsData&,
                           const OrbBasicGameSettingsData&) = default;
};

// The object the server's answer is read into once it is wrapped as {"basicSettings": row}.
struct OrbBasicGameSettings {
    OrbBasicGameSettingsData basicSettings;

    static constexpr std::string_view kXmlName = "OrbBasicGameSettings";
    static constexpr auto Fields() {
        return std::tuple{Field{"basicSettings", &OrbBasicGameSettings::basicSettings}};
    }
    friend bool operator==(const OrbBasicGameSettings&, const OrbBasicGameSettings&) = default;
};

}  // namespace pf::crosspromo
