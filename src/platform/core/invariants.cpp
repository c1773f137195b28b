#include "platform/core/invariants.h"

#include <cstdio>
#include <cstdlib>

namespace pf::detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
    // Straight to stderr: the log's sinks may be what is broken.
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace pf::detail
