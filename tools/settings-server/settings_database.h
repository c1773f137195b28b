#pragma once

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pf::settings_server {

// The settings server's data: settings rows keyed by table and package name, and ordered game
// lists keyed by table. Rows are kept as JSON text, so any set of fields comes back as it went in.
// Safe to use from the server's worker threads.
class SettingsDatabase {
public:
    enum class Mode { OpenExisting, CreateIfMissing };

    // No database when the file cannot be opened or its tables cannot be made; `error` says why.
    static std::unique_ptr<SettingsDatabase> Open(const std::string& path, Mode mode,
                                                  std::string* error);
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Puts (or replaces) a row; it must be an object with a string member "packageName".
    bool PutSettingsRow(std::string_view table, const nlohmann::ordered_json& row,
                        std::string* error);
    // The stored row's JSON text.
    std::optional<std::string> SettingsRow(std::string_view table,
                                           std::string_view package_name) const;
    int SettingsRowCount() const;

    // Replaces the whole list of the table; every entry must be an object.
    bool PutGamesList(std::string_view table, const nlohmann::ordered_json& games,
                      std::string* error);
    // The JSON array text of the list; none when the table holds no games.
    std::optional<std::string> GamesList(std::string_view table) const;

private:
    explicit SettingsDatabase(sqlite3* db) : db_(db) {}
    bool CreateTables(std::string* error);

    sqlite3* db_;
    mutable std::mutex mutex_;
};

}  // namespace pf::settings_server
