#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pf::settings_server {

// A client may ask for at most this many ranges of one file; more is refused, since no client
// that reads a picture needs them and each part costs a copy.
inline constexpr std::size_t kMaxRanges = 16;

// Bytes `first` to `last` of a file, both included.
struct ByteRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    bool operator==(const ByteRange&) const = default;
};

struct RangePlan {
    enum class Answer {
        Whole,          // no Range header, or one that is not understood: the whole file, 200
        Partial,        // `ranges`, 206
        Unsatisfiable,  // 416
    };
    Answer answer = Answer::Whole;
    // In order, none overlapping or touching another, so the parts together are never more
    // than the file.
    std::vector<ByteRange> ranges;
};

// What to answer a Range header ("bytes=0-99, 200-, -50") for a file of `size` bytes:
// overlapping and adjacent ranges are merged; ranges that start past the end are dropped, and
// a header with none left, or with more than kMaxRanges ranges, is unsatisfiable.
RangePlan PlanRanges(std::string_view header, std::uint64_t size);

}  // namespace pf::settings_server
