#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace pf {
class GameObject;
class Transform;
}  // namespace pf

namespace pf::merge {

// Creates the dice of every new piece: one die or a pair, and ends the game on a full board.
class DiceCompoundSpawner : public Component {
public:
    static inline Ref<DiceCompoundSpawner> instance;

    Ref<Transform> leftDiceSpot, rightDiceSpot, centerDiceSpot;
    Ref<Transform> compound;
    std::string dice = "Dice";
    Ref<GameObject> rotatingSwitch;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SpawnDices(int Type);
    static bool SpotsAvailable();
    static bool DoubleSpotAvailable();

private:
    GameObject* CreateDie(Transform* spot);
};

}  // namespace pf::merge
