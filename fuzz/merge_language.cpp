// The merge game's language files ("Lang/<language>"): key=text lines, read by
// ParseLanguageTable as LanguageHelper loads them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz_support.h"
#include "merge/screens/language_helper.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pf::fuzz::QuietLog();
    const std::map<std::string, std::string> table =
        pf::merge::ParseLanguageTable(pf::fuzz::AsText(data, size));
    // A key ends at the first '=' of its line and a text at the second; neither spans lines.
    for (const auto& [key, text] : table) {
        if (key.find_first_of("=\n\r") != std::string::npos) pf::fuzz::Fail("key spans a '='");
        if (text.find_first_of("=\n\r") != std::string::npos) pf::fuzz::Fail("text spans a '='");
    }
    return 0;
}
