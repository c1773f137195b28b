#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf::merge {

// The value range of dice: the lowest value, the ceiling for new dice, the highest value.
class DicePointHandler : public Component {
public:
    static inline Ref<DicePointHandler> instance;

    int minumDiceScore = 1;
    int DiceScore = 2;
    int StartDiceScore = 2;
    int MaximumDiceScore = 7;
    int tempLastDiceScore = 0;
    // Only 6s and 7s are generated while set; the shipped scene clears it. Read on the first
    // frame, so a scene may set it any time before.
    bool debugmode = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Back to the start of a game. In debug mode the range stays 6..7: a ceiling of 2 below a
    // lowest value of 6 would leave no value to draw.
    void ResetDiceScore();
    void Debug();
    void CheckIfScoreCanBeIncreased(int value);
};

}  // namespace pf::merge
