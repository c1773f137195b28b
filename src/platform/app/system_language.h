#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// The system-language names of the engine's language enumeration ("English", "Japanese",
// "ChineseSimplified", ..., "Unknown"), in its order.
const std::vector<std::string_view>& SystemLanguageNames();
// The enumeration's spelling of `name`, whatever its letter case; none for a name it lacks.
std::optional<std::string> CanonicalSystemLanguage(std::string_view name);

// The system language of one locale as the desktop spells it ("ja_JP.UTF-8", "zh-Hant-TW",
// "pt_BR", "ru"): none for "C", "POSIX" or an empty one, "Unknown" for a language the
// enumeration has no name for. Chinese is traditional with the Hant script or in Taiwan, Hong
// Kong and Macau, simplified otherwise.
std::optional<std::string> SystemLanguageForLocale(std::string_view locale);
// The system language of the first of `locales` (most preferred first) that names a language
// the enumeration knows; "Unknown" when they all name others; "English" when none names any.
std::string SystemLanguageFromLocales(const std::vector<std::string>& locales);

// The desktop's locales, most preferred first: SDL's preferred locales, then $LC_ALL,
// $LC_MESSAGES and $LANG.
std::vector<std::string> DesktopLocales();

}  // namespace pf
