#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/engine_context.h"

namespace pf::merge {

// key=text lines: "\r" removed, the key before the first "=", the text up to the second "=";
// lines without "=" are skipped and a later key replaces an earlier one.
std::map<std::string, std::string> ParseLanguageTable(std::string_view fileText);

// The merge game's text table, loaded from "Lang/<language name>" with English as fallback.
class LanguageHelper {
public:
    static inline std::map<std::string, std::string> _dic;

    static void SetLanguage(const std::string& lanStr);
    static std::string GetString(const std::string& name, const std::string& defaultValue);
    static void Reset() { _dic.clear(); }
    static inline const ResetWithEachEngine resetWithEngine{&Reset};
};

}  // namespace pf::merge
