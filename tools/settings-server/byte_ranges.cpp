/*
 * Turns the text of a Range header into a plan for answering it. The header is first split into
 * ranges as written, then these are resolved against the file size, sorted and merged. The plan
 * starts out as the whole file, so each early return for text that does not parse gives that
 * answer, and other answers are set explicitly.
 */
#include "settings-server/byte_ranges.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace pf::settings_server {

namespace {

constexpr std::string_view kUnit = "bytes=";

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Digits only, no sign or space, and no overflow.
std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, so \"12x\" is not read as 12.
    if (code != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One range as written: first and last, either missing (but not both).
struct RequestedRange {
    std::optional<std::uint64_t> first;
    // When the first is missing, this is a count of bytes from the end and not a position.
    std::optional<std::uint64_t> last;
};

std::optional<RequestedRange> ParseRequestedRange(std::string_view text) {
    // Splits at the first dash; a second one, as in \"1-2-3\", lands in the last part and fails as
    // a number.
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view first_text = text.substr(0, dash);
    const std::string_view last_text = text.substr(dash + 1);
    RequestedRange range;
    if (!first_text.empty()) {
        range.first = Number(first_text);
        if (!range.first) return std::nullopt;
    }
    if (!last_text.empty()) {
        range.last = Number(last_text);
        if (!range.last) return std::nullopt;
    }
    if (!range.first && !range.last) return std::nullopt;
    if (range.first && range.last && *range.last < *range.first) return std::nullopt;
    return range;
}

}  // namespace

RangePlan PlanRanges(std::string_view header, std::uint64_t size) {
    RangePlan plan;
    header = Trimmed(header);
    // The length is checked first because the loop below indexes the header by the unit's length.
    // The unit matches in either case.
    if (header.size() < kUnit.size()) return plan;
    for (std::size_t i = 0; i < kUnit.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(header[i])) != kUnit[i]) return plan;
    }
    header.remove_prefix(kUnit.size());

    std::vector<RequestedRange> requested;
    while (!header.empty()) {
        const auto comma = header.find(',');
        const std::string_view item = Trimmed(header.substr(0, comma));
        header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
        // Empty items between commas are skipped, so \"0-1,,5-6\" holds two ranges.
        if (item.empty()) continue;
        const auto range = ParseRequestedRange(item);
        if (!range) return plan;  // a header that does not parse is ignored
        // Counts ranges as written, before any merging, so a seventeenth is refused even if it
        // overlaps the others.
        if (requested.size() == kMaxRanges) {
            plan.answer = RangePlan::Answer::Unsatisfiable;
            return plan;
        }
        requested.push_back(*range);
    }
    if (requested.empty()) return plan;

    std::vector<ByteRange> ranges;
    for (const RequestedRange& want : requested) {
        // An empty file has no last byte, and size - 1 would wrap around to a huge number.
        if (size == 0) break;
        if (!want.first) {  // the last N bytes
            if (*want.last == 0) continue;
            // For 1000 bytes, \"-50\" becomes 950 to 999, and \"-2000\" becomes 0 to 999 because
            // the subtraction would otherwise wrap.
            ranges.push_back({*want.last >= size ? 0 : size - *want.last, size - 1});
        } else if (*want.first < size) {
            // An open or too distant end is cut to the last byte: \"200-\" of 1000 bytes becomes
            // 200 to 999.
            ranges.push_back({*want.first, std::min(want.last.value_or(size - 1), size - 1)});
        }
    }
    if (ranges.empty()) {
        plan.answer = RangePlan::Answer::Unsatisfiable;
        return plan;
    }
    // Once sorted by start, a range can only join the last one merged, so a single pass is enough.
    std::sort(ranges.begin(), ranges.end(),
              [](const ByteRange& a, const ByteRange& b) { return a.first < b.first; });
    for (const ByteRange& range : ranges) {
        // The + 1 also joins ranges that touch: 0 to 99 and 100 to 199 become 0 to 199. It cannot
        // overflow, since the last byte is below the file size.
        if (!plan.ranges.empty() && range.first <= plan.ranges.back().last + 1) {
            // The larger end is kept because a range may lie inside the earlier one, as 10 to 20
            // does in 0 to 99.
            plan.ranges.back().last = std::max(plan.ranges.back().last, range.last);
        } else {
            plan.ranges.push_back(range);
        }
    }
    plan.answer = RangePlan::Answer::Partial;
    return plan;
}

}  // namespace pf::settings_server
