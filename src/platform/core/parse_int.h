#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace pf {

// `text` read as a whole decimal integer: an optional '-' and digits, nothing else (no '+', no
// spaces; a caller that allows spaces trims them first). None for an empty text, anything else
// in it, or a value outside the type or outside [min, max]. Header-only, so code that links no
// engine (a game's model, a tool) may use it too.
template <class T = int>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

inline std::optional<int> ParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}

inline std::optional<long long> ParseInt(std::string_view text, long long min, long long max) {
    const std::optional<long long> value = ParseWhole<long long>(text);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

}  // namespace pf
