#include "settings-server/settings_routes.h"

#include <array>
#include <fstream>
#include <iterator>

namespace pf::settings_server {

namespace {

constexpr std::array<std::string_view, 4> kPictureFolders = {"bigadlandscape", "bigadportrait",
                                                             "icons", "moregames"};
constexpr std::string_view kPictureExtension = ".jpg";
constexpr std::size_t kMaxNameLength = 200;

// A form field from either form encoding; empty when absent.
std::string FormValue(const httplib::Request& request, const std::string& name) {
    if (request.has_param(name)) return request.get_param_value(name);
    if (request.has_file(name)) return request.get_file_value(name).content;
    return {};
}

bool ReadFile(const std::filesystem::path& path, std::string& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void AnswerText(httplib::Response& response, const std::string& text) {
    const bool found = text != kNotFound;
    response.set_content(text, found ? "application/json" : "text/plain");
}

}  // namespace

bool IsPictureFolder(std::string_view folder) {
    for (const std::string_view known : kPictureFolders) {
        if (folder == known) return true;
    }
    return false;
}

bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed) return false;
    }
    return name.find("..") == std::string_view::npos;
}

std::optional<std::filesystem::path> PicturePath(const std::filesystem::path& pictures,
                                                 std::string_view folder, std::string_view file) {
    if (!IsPictureFolder(folder) || !IsPlainName(file)) return std::nullopt;
    if (file.size() <= kPictureExtension.size() || !file.ends_with(kPictureExtension)) {
        return std::nullopt;
    }
    return pictures / std::string(folder) / std::string(file);
}

std::string SettingsAnswer(const SettingsDatabase& database, std::string_view table,
                           std::string_view package_name) {
    if (const auto row = database.SettingsRow(table, package_name)) return "[" + *row + "]";
    return std::string(kNotFound);
}

std::string GamesAnswer(const SettingsDatabase& database, std::string_view table) {
    if (auto list = database.GamesList(table)) return std::move(*list);
    return std::string(kNotFound);
}

void AddRoutes(httplib::Server& server, const SettingsDatabase& database,
               const std::filesystem::path& pictures) {
    server.Post(std::string(kSettingsPath),
                [&database](const httplib::Request& request, httplib::Response& response) {
                    AnswerText(response, SettingsAnswer(database, FormValue(request, "tablename"),
                                                        FormValue(request, "packageName")));
                });
    server.Post(std::string(kGamesPath),
                [&database](const httplib::Request& request, httplib::Response& response) {
                    AnswerText(response, GamesAnswer(database, FormValue(request, "tablename")));
                });
    server.Get(R"(/([^/]+)/([^/]+))", [pictures](const httplib::Request& request,
                                                 httplib::Response& response) {
        const auto path = PicturePath(pictures, request.matches[1].str(), request.matches[2].str());
        std::string bytes;
        if (!path) {
            response.status = 400;
            response.set_content("Bad picture path", "text/plain");
        } else if (!ReadFile(*path, bytes)) {
            response.status = 404;
            response.set_content(std::string(kNotFound), "text/plain");
        } else {
            response.set_content(std::move(bytes), "image/jpeg");
        }
    });
}

}  // namespace pf::settings_server
