/*
 * Turns pointer input into dragging, turning and dropping the player's piece. A press near the
 * piece's home starts a grab; on release, a lifted piece or a single die goes to DropRoutine,
 * while a pair that was not lifted makes a quarter turn. DropRoutine finds the nearest tile of
 * each die, hands the dice over to the tiles, waits for merging and asks the spawner for the next
 * piece, or sends a refused piece flying home. The flags canDrag, Moved, canDrop and isDropping
 * carry this state between frames and coroutines, and the reset methods must leave them
 * consistent.
 */
#include "merge/board/dice_compound.h"

#include <algorithm>

#include "merge/board/camera_manager.h"
#include "merge/board/dice.h"
#include "merge/board/dice_compound_spawner.h"
#include "merge/board/find_nearest_tile.h"
#include "merge/board/game_manager.h"
#include "merge/board/grid_tile.h"
#include "merge/board/merger.h"
#include "merge/board/sounds_manager.h"
#include "merge/screens/mask_layer_controller.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf::merge {
namespace {

// A listed die that still exists and still hangs under the piece.
bool HeldBy(const Dice* dice, const Transform* piece) {
    // PlacingRoutine unparents a die when it lands, so a placed die fails this test although the
    // list still names it.
    return dice != nullptr && dice->transform()->parent() == piece;
}

bool Paused() {
    GameManager* game = GameManager::instance.get();
    return game != nullptr && game->gamePaused;
}

}  // namespace

void DiceCompound::Awake() {
    instance = this;
}

// Clears the shared pointer only while it still names this object, so a successor that has already
// registered stays.
void DiceCompound::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void DiceCompound::Start() {
    // At 10 percent, a screen 1920 pixels high gives a lift of 192 pixels.
    dragUpperOffset = dragUpperOffsetPercentage * (static_cast<float>(Screen::height()) / 100.0f);
    if (Camera* camera = Camera::main()) {
        // The home is kept as a screen point including its depth, which ScreenToWorld needs to get
        // back to the same plane.
        compoundStartPosition = camera->WorldToScreenPoint(transform()->position());
    }
    rotationVector = targetRotation = transform()->localEulerAngles();
}

Vector3 DiceCompound::homeWorld() const {
    return CameraManager::ScreenToWorld(compoundStartPosition);
}

// The pointer takes over the home's depth so that both points lie in one plane; the grab radius is
// 1 world unit and z is ignored.
bool DiceCompound::NearHome(Vector3 screenPointer) const {
    const Vector3 pointer =
        CameraManager::ScreenToWorld({screenPointer.x, screenPointer.y, compoundStartPosition.z});
    const Vector3 home = homeWorld();
    return Vector2::Distance({pointer.x, pointer.y}, {home.x, home.y}) <= 1.0f;
}

std::vector<Dice*> DiceCompound::liveDices() const {
    std::vector<Dice*> out;
    for (const Ref<Dice>& d : dices) {
        if (Dice* dice = d.get()) out.push_back(dice);
    }
    return out;
}

std::vector<Dice*> DiceCompound::pieceDices() const {
    std::vector<Dice*> out;
    for (const Ref<Dice>& d : dices) {
        if (Dice* dice = d.get(); HeldBy(dice, transform())) out.push_back(dice);
    }
    return out;
}

std::size_t DiceCompound::pieceDiceCount() const {
    std::size_t count = 0;
    for (const Ref<Dice>& d : dices) {
        if (HeldBy(d.get(), transform())) ++count;
    }
    return count;
}

// The turn advances before the pause and drop checks, so it finishes even while these block input;
// with the camera away it stands still as well.
void DiceCompound::Update() {
    if (!CameraManager::CameraAtHome()) return;
    if ((rotationVector - targetRotation).sqrMagnitude() >= 1e-10f) {
        TurningStep();
        // TurningStep clears canDrop on each step, so it may be set again only once the target has
        // been reached.
        if ((rotationVector - targetRotation).sqrMagnitude() < 1e-10f) canDrop = true;
    }
    if (isDropping || Paused()) return;
    if (Input::GetMouseButtonDown(0)) {
        // A press that a modal layer swallowed never reaches the piece.
        canDrag = !MaskLayerController::BlocksBoard() && pieceDiceCount() > 0 &&
                  NearHome(Input::mousePosition());
        grabStartingMousePosition = Input::mousePosition();
    }
    if (!canDrag) return;
    if (Input::GetMouseButton(0)) {
        // The pointer has to be near home only until the first DragStep; from then on Moved lets
        // it go anywhere.
        if (NearHome(Input::mousePosition()) || Moved) {
            DragStep();
        } else {
            return;
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        canDrag = false;
        // dragOffset grows only once the piece is more than grabMinDistance (0.8) from home, and
        // this is what tells a drag from a tap. A single die has nothing to turn, so it goes to
        // DropRoutine in either case.
        if (dragOffset > 0 || pieceDiceCount() < 2) {
            StartCoroutine(DropRoutine());
        } else {
            StartTurn();
        }
    }
}

// Runs after Update and so has the last word: CleanData shows the turn icon even for a single die,
// and it is hidden again here.
void DiceCompound::LateUpdate() {
    if (pieceDiceCount() < 2 || dragOffset > 0) EnableRotationEffect(false);
}

// The piece moves by as much as the pointer has moved since the press, plus the lift, so it does
// not jump to the pointer when grabbed off centre.
void DiceCompound::DragStep() {
    Moved = true;
    const Vector3 pointer = Input::mousePosition();
    const Vector3 p{
        compoundStartPosition.x + (pointer.x - grabStartingMousePosition.x),
        compoundStartPosition.y + (pointer.y - grabStartingMousePosition.y) + dragOffset,
        compoundStartPosition.z};
    const Vector3 world = CameraManager::ScreenToWorld(p);
    if (Vector3::Distance(world, homeWorld()) > grabMinDistance) {
        // Adding the grab's offset from home makes the piece end up exactly dragUpperOffset above
        // the pointer. With home y 300, press y 320 and offset 192 the target is 212; a pointer at
        // 500 then puts the piece at 300 + 180 + 212 = 692.
        const float target =
            dragUpperOffset + (grabStartingMousePosition.y - compoundStartPosition.y);
        const float step = Time::deltaTime() * dragUpperOffset / dragAnimationTime;
        dragOffset = MoveTowards(dragOffset, target, step);
    }
    transform()->SetPosition(world);
}

// The dice turn back by the same angle as the piece turns, so their faces stay upright. The
// targets add up without wrapping at 360, which keeps repeated taps turning the same way.
void DiceCompound::StartTurn() {
    SoundsManager::Play(&SoundsManager::rotataion);
    targetRotation.z += 90;
    targetRotationGraphic.z -= 90;
    rotationLerper = 0;
}

// Interpolates from the current angle with a growing t, so the turn starts slowly and speeds up. t
// reaches 1 after rotationEffectTime and then lands exactly on the target, which Update's
// comparison relies on.
void DiceCompound::TurningStep() {
    const float t = std::clamp(rotationLerper, 0.0f, 1.0f);
    rotationVector = Vector3::Lerp(rotationVector, targetRotation, t);
    rotationVectorGraphic = Vector3::Lerp(rotationVectorGraphic, targetRotationGraphic, t);
    canDrop = false;
    rotationLerper += Time::deltaTime() / rotationEffectTime;
    transform()->SetEulerAngles(rotationVector);
    for (Dice* dice : pieceDices()) dice->transform()->SetLocalEulerAngles(rotationVectorGraphic);
}

bool DiceCompound::IsValidDrop(const std::vector<DistancedTile>& near) const {
    if (near.empty() || near.size() > 2) return false;
    GridTile* first = near[0].tile.get();
    if (first == nullptr || !first->isEmpty() || near[0].distance > minDropDistance) return false;
    if (near.size() == 1) return true;
    GridTile* second = near[1].tile.get();
    return second != nullptr && second != first && second->isEmpty();
}

Routine DiceCompound::DropRoutine() {
    std::vector<DistancedTile> near;
    const std::vector<Dice*> current = pieceDices();
    for (Dice* dice : current) near.push_back(FindNearestTile::find(dice->transform()->position()));
    if (!current.empty() && IsValidDrop(near)) {
        SoundsManager::Play(&SoundsManager::born);
        // Has to be read before placing, as the dice have left the piece afterwards.
        const bool pair = current.size() >= 2;
        co_await PlacingRoutine(near);
        // The piece must be upright again before the spawner hangs new dice under it.
        ResetRotationTarget();
        if (isDroped) {
            if (DiceCompoundSpawner* spawner = DiceCompoundSpawner::instance.get()) {
                // The double type allows a pair but does not force one.
                spawner->SpawnDices(GameManager::DOUBLE_DICE_TYPE);
            }
        }
        if (pair) ResetPosition();
        // A pair refused while turning was flying home; putting it there at once ends that
        // flight before its arrival could show the turn icon again.
        if (pair && !isDroped) CleanData();
    } else if (dragOffset > 0) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        ResetCompoundPosition();
    } else if (Moved) {
        // Moved a little but never lifted, it was offered to no tile: it goes back without the
        // refusal's sound instead of staying where the finger let go.
        ResetCompoundPosition();
    }
}

// Relies on IsValidDrop having just accepted near: the tiles are used without a null check.
Routine DiceCompound::PlacingRoutine(std::vector<DistancedTile> near) {
    if (!canDrop) {
        isDroped = false;
        ResetCompoundPosition();
        co_return;
    }
    // Stays set throughout merging, so Update takes no new grab until the board has settled.
    isDropping = true;
    const std::vector<Dice*> current = pieceDices();
    for (size_t i = 0; i < current.size() && i < near.size(); ++i) {
        Dice* dice = current[i];
        GridTile* tile = near[i].tile.get();
        Vector3 p = tile->transform()->position();
        p.z = dropZoffset;
        dice->transform()->SetPosition(p);
        dice->transform()->SetParent(nullptr);
        dice->gameObject()->tag = "Dice";
        // Die and value are stored together; the bomb, for one, scores by tileValue and clears the
        // die by its tile.
        tile->placedDice = dice;
        tile->tileValue = dice->diceValue;
    }
    isDroped = true;
    if (Merger* merger = Merger::instance.get()) co_await merger->CheckIfMergeable(near);
    isDropping = false;
    co_await NextFrame{};
}

// The held dice are destroyed immediately, so they are gone before the spawner collects the
// piece's children again.
void DiceCompound::RespawnDice(int TYPE) {
    // Only the dice the piece still holds: after the last drop of a game the list names dice
    // that stand on the board.
    for (Dice* dice : pieceDices()) DestroyImmediate(dice->gameObject());
    dices.clear();
    if (DiceCompoundSpawner* spawner = DiceCompoundSpawner::instance.get())
        spawner->SpawnDices(TYPE);
    if (ui::Button* button = trashButton.get()) button->SetInteractable(true);
}

// Unlike RespawnDice this removes all listed dice, including those of the last piece already
// standing on the board. If there is room for a new piece, the spawner's ResetPosition cuts the
// flight started here short.
void DiceCompound::RespawnDiceCompound(int type) {
    ResetCompoundPosition();
    ResetRotationTarget();
    for (Dice* dice : liveDices()) {
        dice->gameObject()->SetActive(false);
        Destroy(dice->gameObject());
    }
    dices.clear();
    if (DiceCompoundSpawner* spawner = DiceCompoundSpawner::instance.get())
        spawner->SpawnDices(type);
}

void DiceCompound::ResetCompoundPosition() {
    DOKill(transform());
    // The piece may be gone when the flight ends, so the callback holds a Ref and checks it.
    Ref<DiceCompound> self = this;
    // Speed based: 40 is world units per second, so a distance of 8 takes 0.2 s. Moved and
    // dragOffset are cleared on arrival, not now.
    DOMove(transform(), homeWorld(), 40.0f)
        .SetEase(Ease::Linear)
        .SetSpeedBased()
        .OnComplete([self] {
            if (DiceCompound* piece = self.get()) piece->CleanData();
        });
}

void DiceCompound::CleanData() {
    Moved = false;
    dragOffset = 0;
    EnableRotationEffect(true);
}

// Killing the flight also drops its CleanData callback, so the drag state is cleared here; the
// turn icon is left as it is.
void DiceCompound::ResetPosition() {
    DOKill(transform());
    Moved = false;
    dragOffset = 0;
    transform()->SetPosition(homeWorld());
}

void DiceCompound::ResetRotationTarget() {
    transform()->SetLocalEulerAngles(Vector3::zero());
    rotationVector = rotationVectorGraphic = targetRotation = targetRotationGraphic =
        Vector3::zero();
    // A turn cut short leaves its dice part way through their counter-turn; they stand upright
    // again with the piece, and with nothing left to turn the piece may be dropped (else every
    // later drop of it would be refused as if it were still turning).
    for (Dice* dice : pieceDices()) dice->transform()->SetLocalEulerAngles(Vector3::zero());
    canDrop = true;
}

void DiceCompound::FindDicesInCompound() {
    dices.clear();
    for (Dice* dice : gameObject()->GetComponentsInChildren<Dice>()) {
        // Dice waiting to be destroyed are still children and would otherwise join the new piece.
        // The order found here decides which die IsValidDrop measures.
        if (!dice->gameObject()->destroyPending()) dices.emplace_back(dice);
    }
}

// A stopped DropRoutine never reaches its own isDropping = false; without clearing it here, Update
// would refuse input from then on.
void DiceCompound::StopDrop() {
    StopAllCoroutines();
    isDropping = false;
    isDroped = false;
    canDrag = false;
}

void DiceCompound::EnableRotationEffect(bool value) {
    if (DiceCompoundSpawner* spawner = DiceCompoundSpawner::instance.get()) {
        if (GameObject* icon = spawner->rotatingSwitch.get()) icon->SetActive(value);
    }
}

}  // namespace pf::merge
