/*
 * Keeps the range from which new dice draw their values and raises its ceiling as play advances.
 */
#include "merge/board/dice_point_handler.h"

#include <algorithm>

namespace pf::merge {

void DicePointHandler::Awake() {
    instance = this;
    DiceScore = StartDiceScore;
}

void DicePointHandler::Start() {
    // The first die draws its value on the second frame, after this.
    if (debugmode) Debug();
}

void DicePointHandler::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void DicePointHandler::ResetDiceScore() {
    DiceScore = StartDiceScore;
    tempLastDiceScore = 0;
    if (debugmode) Debug();
}

void DicePointHandler::Debug() {
    minumDiceScore = 6;
    DiceScore = MaximumDiceScore;
}

// Moves one step at a time: with ceiling 2 a value of 5 gives 3, not 5. At 7 the clamp stops it.
void DicePointHandler::CheckIfScoreCanBeIncreased(int value) {
    if (DiceScore < value) {
        DiceScore = std::clamp(DiceScore + 1, minumDiceScore, MaximumDiceScore);
    }
}

}  // namespace pf::merge
