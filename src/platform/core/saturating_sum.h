#pragma once

#include <algorithm>
#include <limits>

namespace pf {

// a + b as an int, stopping at the int range's ends instead of overflowing. Counters read from
// stored settings or tables can hold any int (a damaged diamond count of 2147483647); what is
// added to them must not wrap round. Header-only, like parse_int.h.
inline int SaturatingSum(long long a, long long b) {
    return static_cast<int>(std::clamp<long long>(a + b, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace pf
