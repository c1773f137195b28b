#pragma once

#include <vector>

#include "platform/core/math.h"

namespace pf::merge::look {

// Pip centres of a die face showing `value` (1 to 6; none for another value) on a 3 x 3 grid in
// the 100-unit design square, the outer pips `inset` units from its edges.
std::vector<Vector2> DicePips(int value, float inset);

}  // namespace pf::merge::look
