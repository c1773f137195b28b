#pragma once

#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "settings-server/settings_database.h"

namespace pf::settings_server {

// What the app sends and what the server answers when nothing matches.
inline constexpr std::string_view kNotFound = "Not Found";
inline constexpr std::string_view kSettingsPath = "/db/getgamesettings.php";
inline constexpr std::string_view kGamesPath = "/db/getmoregames.php";

// The folders pictures are served from, as GET /<folder>/<id>.jpg.
bool IsPictureFolder(std::string_view folder);
// A file or folder name with no path in it: letters, digits, '.', '_' and '-', not starting
// with '.', so "..", hidden files and separators never reach the file system.
bool IsPlainName(std::string_view name);
// Where the picture lies under the pictures folder; none for any other folder or a file name
// that is not a plain "<id>.jpg".
std::optional<std::filesystem::path> PicturePath(const std::filesystem::path& pictures,
                                                 std::string_view folder, std::string_view file);

// The answers of the two form scripts.
std::string SettingsAnswer(const SettingsDatabase& database, std::string_view table,
                           std::string_view package_name);
std::string GamesAnswer(const SettingsDatabase& database, std::string_view table);

// Registers the form scripts and the picture folders. Both objects must outlive the server.
void AddRoutes(httplib::Server& server, const SettingsDatabase& database,
               const std::filesystem::path& pictures);

}  // namespace pf::settings_server
