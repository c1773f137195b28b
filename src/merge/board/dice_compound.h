#pragma once

#include <cstddef>
#include <vector>

#include "merge/board/distanced_tile.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace pf::ui

namespace pf::merge {

class Dice;

// The player's piece of one or two new dice: dragged onto the board, turned by a tap, dropped
// onto the nearest free tiles, which it hands to merge resolution.
class DiceCompound : public Component {
public:
    static inline Ref<DiceCompound> instance;

    std::vector<Ref<Dice>> dices;
    Vector3 compoundStartPosition{};
    Vector3 grabStartingMousePosition{};
    bool canDrag = false;
    bool Moved = false;
    float dragOffset = 0;
    float dragUpperOffsetPercentage = 10;
    float dragUpperOffset = 0;
    float grabMinDistance = 0.8f;
    float dragAnimationTime = 0.08f;
    Vector3 rotationVector{}, targetRotation{};
    Vector3 rotationVectorGraphic{}, targetRotationGraphic{};
    float rotationEffectTime = 0.3f;
    float rotationLerper = 0;
    bool canDrop = true;
    bool isDroped = false;
    bool isDropping = false;
    float minDropDistance = 0.45f;
    float dropZoffset = -0.01f;
    Ref<ui::Button> trashButton;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void RespawnDice(int TYPE);
    void RespawnDiceCompound(int type);
    void ResetCompoundPosition();
    void CleanData();
    void ResetPosition();
    void ResetRotationTarget();
    void FindDicesInCompound();
    void EnableRotationEffect(bool value);
    // Abandons a drop being resolved (a new game replaces the board and the piece).
    void StopDrop();

    // The listed dice that still exist, in order (after a drop they stand on the board until the
    // next piece replaces the list).
    std::vector<Dice*> liveDices() const;
    // The listed dice still held by the piece.
    std::vector<Dice*> pieceDices() const;
    // How many of them there are, counted without building the list (asked every frame).
    std::size_t pieceDiceCount() const;
    // The piece's home in world space.
    Vector3 homeWorld() const;
    bool NearHome(Vector3 screenPointer) const;
    // Whether the tiles nearest to the dice take the piece.
    bool IsValidDrop(const std::vector<DistancedTile>& near) const;

private:
    void DragStep();
    void StartTurn();
    void TurningStep();
    Routine DropRoutine();
    Routine PlacingRoutine(std::vector<DistancedTile> near);
};

}  // namespace pf::merge
