/*
 * Holds one parsed JSON object and answers dotted-path lookups from it. Load reads the file and
 * hands the text to LoadText, which swaps in the new document only once it has parsed; the typed
 * getters go through Find and return the caller's fallback on a missing or mistyped value.
 */
#include "platform/app/app_settings.h"

#include <filesystem>
#include <limits>

#include "platform/app/resources.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace pf {

AppSettings::AppSettings(Engine& /*engine*/) {}

std::string AppSettings::DefaultPath(const Engine& engine) {
    return (std::filesystem::path(engine.assetsPath()) / "settings.json").string();
}

bool AppSettings::Load(const std::string& path) {
    std::string reason;
    const std::optional<std::string> text = ReadRegularFile(path, kMaxFileBytes, &reason);
    if (!text) {
        Log::Error("Settings file " + path + " could not be read (" + reason +
                   "); using built-in settings");
        return false;
    }
    // The path changes only after the text was accepted; calling LoadText directly leaves it
    // alone.
    if (!LoadText(*text, path)) return false;
    loadedPath_ = path;
    return true;
}

bool AppSettings::LoadText(std::string_view text, std::string_view origin) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Settings file " + std::string(origin) +
                   " is not a JSON object; using built-in settings");
        return false;
    }
    // Replaces the whole document, without merging, so pointers obtained from Find before this are
    // no longer valid.
    document_ = std::move(parsed);
    return true;
}

// Walks one key per turn: "crosspromo.settingsServer" looks up "crosspromo", then "settingsServer"
// inside it. An empty path yields the root; arrays cannot be indexed, and a key that contains a
// dot cannot be reached.
const nlohmann::json* AppSettings::Find(std::string_view keyPath) const {
    const nlohmann::json* node = &document_;
    while (!keyPath.empty()) {
        const size_t dot = keyPath.find('.');
        const std::string key(keyPath.substr(0, dot));
        if (!node->is_object()) return nullptr;
        const auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        keyPath = dot == std::string_view::npos ? std::string_view{} : keyPath.substr(dot + 1);
    }
    return node;
}

std::string AppSettings::GetString(std::string_view keyPath, std::string_view fallback) const {
    const nlohmann::json* value = Find(keyPath);
    if (value == nullptr || !value->is_string()) return std::string(fallback);
    return value->get<std::string>();
}

std::int64_t AppSettings::GetInt(std::string_view keyPath, std::int64_t fallback) const {
    const nlohmann::json* value = Find(keyPath);
    if (value == nullptr) return fallback;
    if (value->is_number_integer()) {
        // Above the int64 maximum, 9223372036854775807, the conversion would turn the value
        // negative, so it counts as mistyped. A number written as 3.0 also gives the fallback.
        if (value->is_number_unsigned() &&
            value->get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return fallback;
        }
        return value->get<std::int64_t>();
    }
    return fallback;
}

bool AppSettings::GetBool(std::string_view keyPath, bool fallback) const {
    const nlohmann::json* value = Find(keyPath);
    if (value == nullptr || !value->is_boolean()) return fallback;
    return value->get<bool>();
}

}  // namespace pf
