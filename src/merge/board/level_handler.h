#pragma once

#include "platform/core/engine_context.h"

namespace pf::merge {

// The player's level from all points ever scored: one level per 1000 points.
class LevelHandler {
public:
    static constexpr int levelExpNeed = 1000;
    static inline int level = 1;

    static int GetLevelByExp(int exp);
    // The fraction of the current level reached, 0 up to just below 1.
    static float fillValueByExp(int exp);
    static void Reset() { level = 1; }
    static inline const ResetWithEachEngine resetWithEngine{&Reset};
};

}  // namespace pf::merge
