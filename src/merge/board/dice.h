#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace pf {
class GameObject;
class SpriteRenderer;
}  // namespace pf

namespace pf::merge {

// The value graphic of a die value 1..7: its template name and its uniform scale.
struct DiceGraphic {
    const char* name;
    float scale;
};
// Value graphic for `value`; values outside 1..7 answer a null name.
DiceGraphic GraphicForValue(int value);

// One die: drawn from the value range when it starts, shown by its value graphic (child 1), in
// the player's piece (tag "None") and then on a tile (tag "Dice"). Every die also resolves an
// armed hammer on the next press.
class Dice : public Cloneable<Dice> {
public:
    int diceValue = 0;
    Ref<GameObject> diceItem;
    Ref<SpriteRenderer> sprite;
    bool isEnlarging = false;
    float spawnAnimationSpeed = 6.0f;

    void Start() override;
    void Update() override;

    void SetRandomDiceValue();
    static int GetRandomDiceValue();
    void SetDiceValue(int newvalue);
    void AssignFg();
    void SpawnFg(const std::string& fgName);
    void DestroyPreviousGraphic();

    Routine spawnAnimation();
    Routine IncreaseGraphicEffect();
    Routine BombSpawn(int ColorValue);

    // The hammer: resolve a press at a screen point, then end hammer mode.
    void RayCast(Vector3 clickPosition);
    void resetState();
    void playIdelAni();

    // Drawing order of the die's sprite and of its value graphic.
    void SetSortingOrder(int order);
};

}  // namespace pf::merge
