#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/engine_system.h"

namespace pf {

class Engine;

// The app's settings file: endpoints, links, package name, limits and other values that are
// chosen per installation rather than per scene. Values are reached by a dotted key path
// ("crosspromo.settingsServer"); every getter takes the built-in default, which stays in force
// while the file is missing, invalid, or has no (or a mistyped) value at that path.
class AppSettings : public EngineSystem {
public:
    explicit AppSettings(Engine& engine);

    // The most a settings file may hold.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // Reads the JSON file. A missing or invalid file, or one that is no regular file or holds
    // more than kMaxFileBytes, logs one error line and changes nothing.
    bool Load(const std::string& path);
    // The same from text; `origin` names it in the error line.
    bool LoadText(std::string_view text, std::string_view origin);

    // The value at the key path, or null when there is none.
    const nlohmann::json* Find(std::string_view keyPath) const;
    std::string GetString(std::string_view keyPath, std::string_view fallback) const;
    std::int64_t GetInt(std::string_view keyPath, std::int64_t fallback) const;
    bool GetBool(std::string_view keyPath, bool fallback) const;

    const nlohmann::json& document() const { return document_; }
    // The file in force; empty while only built-in defaults are.
    const std::string& loadedPath() const { return loadedPath_; }

    // assets/settings.json under the engine's assets folder.
    static std::string DefaultPath(const Engine& engine);

private:
    nlohmann::json document_ = nlohmann::json::object();
    std::string loadedPath_;
};

}  // namespace pf
