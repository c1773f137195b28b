/*
 * Turns the desktop's locale strings into one of the engine's language names, and matches names
 * typed by a user against the same list. DesktopLocales gathers candidates in order of preference,
 * SystemLanguageForLocale translates a single one, and SystemLanguageFromLocales takes the first
 * that gives a known language. A locale without a language (none) is kept apart from a language
 * the table lacks ("Unknown"), because the final fallback differs.
 */
#include "platform/app/system_language.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace pf {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required: tolower is undefined for the negative values a plain
    // char may hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// ISO 639 codes (and the older ones some desktops still report) of the languages the enumeration
// names. Chinese is decided by script and region.
const std::vector<std::pair<std::string_view, std::string_view>> kLanguageCodes = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
};

}  // namespace

// The spelling here is the canonical one, and the names in kLanguageCodes have to match it. Plain
// "Chinese" can be asked for by name, but no locale leads to it.
const std::vector<std::string_view>& SystemLanguageNames() {
    static const std::vector<std::string_view> kNames = {
        "Afrikaans",
        "Arabic",
        "Basque",
        "Belarusian",
        "Bulgarian",
        "Catalan",
        "Chinese",
        "Czech",
        "Danish",
        "Dutch",
        "English",
        "Estonian",
        "Faroese",
        "Finnish",
        "French",
        "German",
        "Greek",
        "Hebrew",
        "Hungarian",
        "Icelandic",
        "Indonesian",
        "Italian",
        "Japanese",
        "Korean",
        "Latvian",
        "Lithuanian",
        "Norwegian",
        "Polish",
        "Portuguese",
        "Romanian",
        "Russian",
        "SerboCroatian",
        "Slovak",
        "Slovenian",
        "Spanish",
        "Swedish",
        "Thai",
        "Turkish",
        "Ukrainian",
        "Vietnamese",
        "ChineseSimplified",
        "ChineseTraditional",
        "Unknown",
    };
    return kNames;
}

// Ignores case and answers the list's own spelling, so "japanese" gives "Japanese".
std::optional<std::string> CanonicalSystemLanguage(std::string_view name) {
    const std::string wanted = Lower(name);
    for (std::string_view known : SystemLanguageNames()) {
        if (Lower(known) == wanted) return std::string(known);
    }
    return std::nullopt;
}

std::optional<std::string> SystemLanguageForLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]" or "language-Script-REGION".
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets an empty locale still yield one empty part, which keeps parts.front() valid. For
    // "zh_TW" the parts are "zh" and "tw"; then start is 6, past the size of 5, and the loop ends.
    while (start <= locale.size()) {
        const size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        parts.push_back(Lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    const std::string& language = parts.front();
    // "C" and "POSIX" are locales that name no language, so they answer none and let the next
    // candidate speak.
    if (language.empty() || language == "c" || language == "posix") return std::nullopt;
    if (language == "zh") {
        // The first part that decides wins, and a script stands before the region: zh-Hans-HK
        // stops at hans and is simplified, zh_HK is traditional, and zh or zh_CN falls through to
        // simplified.
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string& part = parts[i];
            if (part == "hant" || part == "tw" || part == "hk" || part == "mo") {
                return "ChineseTraditional";
            }
            if (part == "hans") break;
        }
        return "ChineseSimplified";
    }
    for (const auto& [code, name] : kLanguageCodes) {
        if (code == language) return std::string(name);
    }
    return "Unknown";
}

std::string SystemLanguageFromLocales(const std::vector<std::string>& locales) {
    bool anyLanguage = false;
    for (const std::string& locale : locales) {
        const std::optional<std::string> language = SystemLanguageForLocale(locale);
        if (!language) continue;
        // An unlisted language does not end the search: "C", "cy_GB", "fr_FR" gives French.
        if (*language != "Unknown") return *language;
        anyLanguage = true;
    }
    // "cy_GB" alone gives "Unknown"; an empty list or only "C" gives English.
    return anyLanguage ? "Unknown" : "English";
}

std::vector<std::string> DesktopLocales() {
    std::vector<std::string> locales;
    if (SDL_Locale* preferred = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null. Its strings are copied, since
        // the single SDL_free below releases the whole list.
        for (const SDL_Locale* l = preferred; l->language != nullptr; ++l) {
            std::string locale = l->language;
            if (l->country != nullptr) locale += std::string("_") + l->country;
            locales.push_back(std::move(locale));
        }
        SDL_free(preferred);
    }
    // The order is the one POSIX gives these variables, and an empty one counts as unset. They
    // come after SDL's entries, so they matter only when none of those gives a known language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') locales.emplace_back(value);
    }
    return locales;
}

}  // namespace pf
