#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "puzzle/block.h"

namespace pf {
struct Gesture;
}

namespace pf::puzzle {

// Lets the player push a block along its axis with a swipe: while the finger moves the block
// drifts towards it within the free cells; on release it is thrown on by the swipe's speed,
// snapped to a whole cell, slid there in 0.2 seconds and the move is reported to the
// controller. Every block hears every swipe and decides for itself whether it is meant.
class BlockMovement : public Component {
public:
    static constexpr float kSnapSeconds = 0.2f;
    static constexpr float kSlowReleaseSeconds = 0.1f;
    static constexpr float kFollowDivisor = 30;
    static constexpr float kThrowDivisor = 10;
    static constexpr int kMaxCell = 5;

    bool isthiscurrHintObj = false;
    Block thisBlock;
    Block previousBlock;
    int thisblockId = 0;
    // Drag limits of the current swipe in scene units: lowest x, highest x, highest y, lowest y.
    float Left = 0, Right = 0, Up = 0, Down = 0;
    bool SwipeStart = false;
    bool LerpStart = false;
    Vector2 startPos{};  // the board's top-left anchor
    Vector2 startMousePos{};
    Vector3 swipeStartPos{};
    Vector3 swipeEndPos{};
    float startMouseTime = 0;
    float speed = 0;
    float LerpStartTime = 0;
    Vector3 currPos{};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void On_SwipeStart(const Gesture& gesture);
    void On_Swipe(const Gesture& gesture);
    void On_SwipeEnd(const Gesture& gesture);

    // The pointer as a scene point through the main camera (depth 0).
    Vector2 GetTouchPoint() const;

    // The cell a thrown block lands on: its distance from the anchor in cells, rounded to the
    // nearest whole cell with halves going to the even one.
    static int SnapCell(float anchor, float target, float cell);

private:
    int subscription_ = 0;
};

}  // namespace pf::puzzle
