#pragma once

// For the targets that link the engine's log.

#include <cstdlib>

#include "platform/log/log.h"

namespace pf::fuzz {

// Log lines are dropped (the code logs every refused input): PF_FUZZ_LOG=1 shows them.
inline void QuietLog() {
    static const bool once = [] {
        Log::AddSink([](const LogLine&) {});
        Log::SetEcho(std::getenv("PF_FUZZ_LOG") != nullptr);
        return true;
    }();
    static_cast<void>(once);
}

}  // namespace pf::fuzz
