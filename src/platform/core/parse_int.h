#pragma once

#include <optional>
#include <string_view>

namespace pf {

// `text` read as a whole decimal integer: an optional '-' and digits, nothing else (no '+', no
// spaces; a caller that allows spaces trims them first). None for an empty text, anything else
// in it, or a value outside int or outside [min, max].
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseInt(std::string_view text, long long min, long long max);

}  // namespace pf
