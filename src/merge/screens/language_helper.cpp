/*
 * Loads a language's key=text file and answers lookups from one static map shared by all callers.
 * SetLanguage empties the map, reads the requested table or else the English one, and fills the
 * map from the parsed lines. Until that has succeeded, GetString hands back the caller's default.
 */
#include "merge/screens/language_helper.h"

#include <algorithm>
#include <optional>

#include "platform/app/resources.h"
#include "platform/log/log.h"

namespace pf::merge {
namespace {

// Language names are the engine's enumeration names ("English", "ChineseSimplified"); anything
// else could walk to another resource.
bool IsLanguageName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// A rejected name, a missing resource and a file with NUL bytes all give nullopt, so the caller
// has one failure to handle. "English" passes the name check; "../x" and "zh-CN" do not.
std::optional<std::string> LoadTable(const std::string& name) {
    if (!IsLanguageName(name)) return std::nullopt;
    std::optional<std::string> text = Resources::LoadText("Lang/" + name);
    // A file with NUL bytes is no text table.
    if (text && text->find('\0') != std::string::npos) return std::nullopt;
    return text;
}

}  // namespace

std::map<std::string, std::string> ParseLanguageTable(std::string_view fileText) {
    std::string text(fileText);
    std::erase(text, '\r');
    std::map<std::string, std::string> table;
    size_t start = 0;
    // A last line without a newline is still read: for "a=1" end becomes 3, start becomes 4 and
    // the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        const size_t first = line.find('=');
        if (first != std::string_view::npos) {
            const size_t second = line.find('=', first + 1);
            // For "a=b=c" the signs are at 1 and 3, so the length is 1 and the value "b"; with a
            // single "=", npos takes the rest of the line.
            const size_t length =
                second == std::string_view::npos ? std::string_view::npos : second - first - 1;
            table[std::string(line.substr(0, first))] = std::string(line.substr(first + 1, length));
        }
        start = end + 1;
    }
    return table;
}

void LanguageHelper::SetLanguage(const std::string& lanStr) {
    // Cleared before loading, so a failed load leaves the defaults and not the previous language.
    _dic.clear();
    std::optional<std::string> text = LoadTable(lanStr);
    if (!text && lanStr != "English") {
        Log::Warning("no language table for '" + lanStr + "'; using English");
        text = LoadTable("English");
    }
    if (!text) {
        Log::Warning("no English language table; texts show their defaults");
        return;
    }
    _dic = ParseLanguageTable(*text);
}

std::string LanguageHelper::GetString(const std::string& name, const std::string& defaultValue) {
    auto it = _dic.find(name);
    return it != _dic.end() ? it->second : defaultValue;
}

}  // namespace pf::merge
