/*
 * Reads a whole text as a decimal integer, optionally within bounds, or gives none.
 */
#include "platform/core/parse_int.h"

#include <charconv>
#include <system_error>

namespace pf {
namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // from_chars stops at the first character that does not fit: "12a" yields 12 with end at the
    // 'a', so the text is refused.
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<long long> ParseInt(std::string_view text, long long min, long long max) {
    const std::optional<long long> value = ParseWhole<long long>(text);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

}  // namespace pf
