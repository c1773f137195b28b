/*
 * Builds descending integer ranges.
 */
#include "puzzle/extensions.h"

namespace pf::puzzle {

std::vector<int> Extensions::ReverseRange(int start, int count) {
    std::vector<int> result;
    // A negative count, cast to size_t below, would be huge and make reserve throw.
    if (count <= 0) return result;
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) result.push_back(start - i);
    return result;
}

}  // namespace pf::puzzle
