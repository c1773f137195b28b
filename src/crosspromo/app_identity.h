#pragma once

#include <string>
#include <string_view>

namespace pf::crosspromo {

inline constexpr std::string_view kDefaultPackageName = "com.pebblefort.app";
inline constexpr std::string_view kDefaultAppVersion = "0.1.0";

// The app's package name and version ("app.packageName", "app.version" of the settings file).
std::string ApplicationIdentifier();
std::string ApplicationVersion();

}  // namespace pf::crosspromo
