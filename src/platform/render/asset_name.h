#pragma once

#include <algorithm>
#include <string>

namespace pf {

// Whether `name` may stand for a file of the assets folder: letters, digits, '_' and '-' only
// (at most 100), so a name can never reach outside its folder.
inline bool IsPlainAssetName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace pf
