/*
 * Lets the player drag a block along its axis and slides it onto a cell on release. On_SwipeStart
 * claims the swipe and fixes how far the block may go, On_Swipe moves the scene object within
 * those limits, and On_SwipeEnd picks the cell and writes it to the shared GameBoard. Update then
 * plays the slide and, once it has ended, records the move and reports a solved board or asks for
 * the next hint. The board is therefore ahead of the scene object while LerpStart is set.
 */
#include "puzzle/play/block_movement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/collider.h"
#include "platform/core/engine.h"
#include "platform/input/swipe.h"
#include "platform/log/log.h"
#include "puzzle/play/game_controller.h"

namespace pf::puzzle {
namespace {

bool AlongAxis(const Block& block, SwipeDirection direction) {
    if (block.IsHorizontal()) {
        return direction == SwipeDirection::Left || direction == SwipeDirection::Right;
    }
    return direction == SwipeDirection::Up || direction == SwipeDirection::Down;
}

}  // namespace

void BlockMovement::OnEnable() {
    SwipeStart = false;
    SwipeRecognizer::Listener listener;
    listener.onSwipeStart = [this](const Gesture& g) { On_SwipeStart(g); };
    listener.onSwipe = [this](const Gesture& g) { On_Swipe(g); };
    listener.onSwipeEnd = [this](const Gesture& g) { On_SwipeEnd(g); };
    subscription_ = gameObject()->engine().GetSystem<SwipeRecognizer>().Subscribe(
        std::move(listener), Ref<Object>(this));
}

void BlockMovement::OnDisable() {
    // 0 stands for no subscription.
    if (subscription_ != 0)
        gameObject()->engine().GetSystem<SwipeRecognizer>().Unsubscribe(subscription_);
    subscription_ = 0;
}

Vector2 BlockMovement::GetTouchPoint() const {
    Camera* camera = Camera::main();
    const Vector3 screen = Input::mousePosition();
    if (camera == nullptr) return Vector2(screen);
    return Vector2(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

// Whole cells between anchor and target, with halves going to the even number: 2.5 cells give 2
// and 3.5 give 4. The distance has no sign, so the target must not lie on the far side of the
// anchor.
int BlockMovement::SnapCell(float anchor, float target, float cell) {
    const float cells = std::fabs(anchor - target) / cell;
    const float whole = std::floor(cells);
    const float rest = cells - whole;
    int result = static_cast<int>(whole);
    if (rest > 0.5f || (rest == 0.5f && result % 2 != 0)) ++result;
    return result;
}

void BlockMovement::On_SwipeStart(const Gesture& gesture) {
    // A block still sliding to its cell takes no new swipe.
    if (LerpStart) return;
    Camera* camera = Camera::main();
    if (camera == nullptr) return;
    // The swipe belongs to the block the finger went down on: a quick flick is recognised a
    // frame after the press, when the finger may already have left a short block.
    const Vector2 pressed = gesture.startPosition;
    const RaycastHit2D hit = Physics2D::Raycast(
        Vector2(camera->ScreenToWorldPoint({pressed.x, pressed.y, 0})), Vector2::zero());
    if (!hit || hit.collider->gameObject() != gameObject()) return;
    if (GameController::HintMode && !isthiscurrHintObj) return;
    const GameController* controller = GameController::GameControllerObj();
    if (controller != nullptr && controller->LevelCleared()) return;

    SwipeStart = true;
    currPos = transform()->position();
    startMouseTime = Time::time();
    startMousePos = GetTouchPoint();

    // The limits are the free cells on each side, counted from the block's resting place, and hold
    // for the whole swipe. With BoxSize 76 a cell is 0.76 scene units, so two free cells to the
    // right allow 1.52.
    const Board::Movement m = GameController::GameBoard.CalculateMovement(thisblockId);
    const float c = GameController::BoxSize / 100.0f;
    Left = currPos.x - c * static_cast<float>(m.Left);
    Right = currPos.x + c * static_cast<float>(m.Right);
    Up = currPos.y + c * static_cast<float>(m.Up);
    Down = currPos.y - c * static_cast<float>(m.Down);
}

void BlockMovement::On_Swipe(const Gesture& gesture) {
    if (!SwipeStart || LerpStart) return;
    if (!AlongAxis(thisBlock, gesture.swipe)) return;
    const Vector2 pointer = GetTouchPoint();
    Vector3 p = transform()->position();
    if (thisBlock.IsHorizontal()) {
        // The pointer's offset is added to the current position, not to the starting one, so each
        // event pushes the block further until the clamp stops it at a neighbour or the wall.
        p.x = std::clamp(p.x + (pointer.x - startMousePos.x) / kFollowDivisor, Left, Right);
    } else {
        p.y = std::clamp(p.y + (pointer.y - startMousePos.y) / kFollowDivisor, Down, Up);
    }
    p.z = 0;
    transform()->SetPosition(p);
}

void BlockMovement::On_SwipeEnd(const Gesture& gesture) {
    if (!SwipeStart || LerpStart) return;
    const float now = Time::time();
    float elapsed = now - startMouseTime;
    // A release in the same frame as the start gives zero time, which would divide by zero below.
    if (elapsed <= 0) elapsed = kSlowReleaseSeconds;
    const Vector2 pointer = GetTouchPoint();
    const Vector3 position = transform()->position();
    const float c = GameController::BoxSize / 100.0f;
    // Only a swipe along the block's axis throws it; one across it leaves the block to settle
    // on the nearest cell, so a horizontal block never moves for an upward swipe.
    const bool throws = AlongAxis(thisBlock, gesture.swipe);
    int cells = 0;
    if (thisBlock.IsHorizontal()) {
        speed = throws ? (pointer.x - startMousePos.x) / elapsed / kThrowDivisor : 0;
        // The speed is used as a distance added to where the block was let go; clamping it keeps a
        // hard throw from passing the free cells.
        const float target = std::clamp(position.x + speed, Left, Right);
        cells = SnapCell(startPos.x, target, c);
    } else {
        speed = throws ? (pointer.y - startMousePos.y) / elapsed / kThrowDivisor : 0;
        const float target = std::clamp(position.y + speed, Down, Up);
        cells = SnapCell(startPos.y, target, c);
    }
    swipeStartPos = position;
    LerpStart = true;
    LerpStartTime = now;
    // Saved before AddNewValue replaces thisBlock, because the history needs the block as it was.
    previousBlock = thisBlock;
    thisBlock = GameController::GameBoard.AddNewValue(thisblockId, std::min(cells, kMaxCell));
    // The slide's end comes from the block the board returned, so the scene follows the board.
    swipeEndPos = GameController::GetBlockPosition(thisBlock);
}

void BlockMovement::Update() {
    if (!LerpStart) return;
    const float since = Time::time() - LerpStartTime;
    const float t = std::clamp(since / kSnapSeconds, 0.0f, 1.0f);
    transform()->SetPosition(Vector3::Lerp(swipeStartPos, swipeEndPos, t));
    // Past this point t is 1, so the block stands exactly on swipeEndPos for the comparisons
    // below.
    if (since <= kSnapSeconds) return;

    LerpStart = false;
    // A block that came back to where the swipe began counts as no move and leaves no history
    // entry.
    if (!GameController::SamePosition(transform()->position(), currPos)) {
        GameController* controller = GameController::GameControllerObj();
        // Called before the entry is added, so the entry holds TotalMove as it stands after this
        // call. In hint mode the call waits until the block reaches the ghost.
        if (!GameController::HintMode && controller != nullptr) controller->SetCurrMove();
        GameController::blockpositionList.push_back(
            {thisblockId, previousBlock, GameController::TotalMove});
        // Checked before the hint branch, so a hinted move that solves the board ends the level
        // instead of asking for another hint.
        if (GameController::GameBoard.IsSolved()) {
            if (controller != nullptr) controller->LevelClear();
        } else if (GameController::HintMode && isthiscurrHintObj) {
            Log::Info("HERE ");
            const GameObject* ghost = GameController::hintObj.get();
            if (ghost != nullptr && GameController::SamePosition(transform()->position(),
                                                                 ghost->transform()->position())) {
                isthiscurrHintObj = false;
                if (controller != nullptr) controller->SetCurrMove();
            }
            if (controller != nullptr) controller->SetHint();
        }
    }
    // Cleared only after landing.
    SwipeStart = false;
}

}  // namespace pf::puzzle
