#pragma once

#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "settings-server/settings_database.h"

namespace pf::settings_server {

// The package the app asks for unless its settings file names another.
inline constexpr std::string_view kDemoPackageName = "com.pebblefort.app";

// A settings row that switches the in-house advertisements on for the package, with made-up
// apps of the maker as the big, small and more-games advertisements.
nlohmann::ordered_json DemoSettingsRow(std::string_view package_name);
// The games list of those apps.
nlohmann::ordered_json DemoGamesList();

struct DemoPicture {
    std::string folder;
    std::string id;
    int width = 0;
    int height = 0;
};
// Every picture a settings row makes the app download: its big advertisement in both
// orientations, its small one and each of its more-games ids, once each.
std::vector<DemoPicture> PicturesNamedBy(const nlohmann::ordered_json& row);

// Puts the demo row and games list into the database (replacing what they replace) and draws
// every picture the row names into the pictures folder. Running it again gives the same data
// and the same picture files. Tells what it did on `out`; false, with `error`, on a failure.
bool MakeDemo(SettingsDatabase& database, const std::filesystem::path& pictures,
              std::string_view package_name, std::ostream& out, std::string* error);

}  // namespace pf::settings_server
