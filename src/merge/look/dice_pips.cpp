/*
 * Turns a die value into pip centres by picking points from a grid of three coordinates per axis.
 */
#include "merge/look/dice_pips.h"

namespace pf::merge::look {

std::vector<Vector2> DicePips(int value, float inset) {
    // An inset of 29 gives 29, 50 and 71. With y downwards {hi, lo} is the upper right, where two
    // and three start their diagonal.
    const float lo = inset, mid = 50, hi = 100 - inset;
    switch (value) {
        case 1:
            return {{mid, mid}};
        case 2:
            return {{hi, lo}, {lo, hi}};
        case 3:
            return {{hi, lo}, {mid, mid}, {lo, hi}};
        case 4:
            return {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
        case 5:
            return {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}};
        case 6:
            return {{lo, lo}, {hi, lo}, {lo, mid}, {hi, mid}, {lo, hi}, {hi, hi}};
        default:
            return {};
    }
}

}  // namespace pf::merge::look
