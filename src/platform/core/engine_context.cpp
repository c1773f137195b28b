#include "platform/core/engine_context.h"

#include <algorithm>

namespace pf {
namespace {

std::vector<EngineStatics::Reset>& Resets() {
    static std::vector<EngineStatics::Reset> resets;
    return resets;
}

}  // namespace

void EngineContext::Clear() {
    while (!entries_.empty()) {
        Holder doomed = std::move(entries_.back().object);
        entries_.pop_back();
    }
}

bool EngineStatics::Register(Reset reset) {
    auto& resets = Resets();
    if (reset != nullptr && std::find(resets.begin(), resets.end(), reset) == resets.end()) {
        resets.push_back(reset);
    }
    return true;
}

void EngineStatics::ResetAll() {
    // A reset may register another (a class first used by a reset); index, not iterators.
    auto& resets = Resets();
    for (size_t i = 0; i < resets.size(); ++i) resets[i]();
}

}  // namespace pf
