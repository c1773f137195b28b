#pragma once

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {
class Engine;
class GameObject;
}  // namespace pf

namespace pf::merge {

class DiceCompound;
class ExplodeSkill;
class GameManager;
class Merger;

// Where the board's objects stand, in world units. The defaults suit a camera of
// orthographic size 5: the board's centre is at (0, 1), inside the bomb's box.
struct BoardLayout {
    Vector3 firstTile{-1.8f, 2.8f, 0};
    Vector3 pieceHome{0, -2.6f, 0};
    Vector3 skillHome{1.9f, -3.9f, 0};
    // Where the bomb icon of a new charge flies (the second point of Merger::path).
    Vector3 bombIconTarget{1.9f, -3.9f, -0.5f};
    // Only 6s and 7s while set.
    bool debugmode = false;
};

// The board's objects as built.
struct BoardObjects {
    Ref<GameManager> game;
    Ref<DiceCompound> piece;
    Ref<ExplodeSkill> bomb;
    Ref<Merger> merger;
    Ref<GameObject> skill;
};

// Builds the board's part of the merge scene: the camera (when the scene has none), the
// camera's home, the sound table, the template tile and the board's index, the value range,
// the merger, the score, the player's piece with its spawner, dice spots and turn icon, the
// bomb on its skill button, and the game manager. The screens are not part of it; without them
// the game runs from StartGame to the coins count-up and GameOver. Registers the game's look
// and templates.
BoardObjects BuildBoard(Engine& engine, const BoardLayout& layout = {});

}  // namespace pf::merge
