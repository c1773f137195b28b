#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pf {
class AudioSource;
class Engine;
class GameObject;
}  // namespace pf

namespace pf::merge {

class DiceCompound;
class ExplodeSkill;
class GameManager;
class Merger;
class SoundsManager;

// Where the board's objects stand, in world units. The camera shows 11 units of height; the
// board's 5 x 5 tiles are centred at y = 1 well inside the bomb's box (-3 < x < 3, -2 < y < 4);
// the piece waits under the board and the bomb under the piece, more than two units apart so
// that a press near one never grabs the other.
struct BoardLayout {
    float cameraSize = 5.5f;
    Vector3 cameraHome{0, 0, -10};
    float tileStep = 0.9f;
    Vector3 firstTile{-2 * 0.9f, 1 + 2 * 0.9f, 0};
    Vector3 pieceHome{0, -2.5f, 0};
    Vector3 skillHome{0, -4.55f, 0};
};

// One source of the sound table: the object's name, the table's field it fills and its clip.
struct BoardSound {
    const char* name;
    Ref<AudioSource> SoundsManager::*source;
    const char* clip;
};

// The game's sound table as the player hears it.
const std::vector<BoardSound>& ShippedSounds();

// Everything the board is built from.
struct BoardDef {
    BoardLayout layout;
    std::vector<BoardSound> sounds = ShippedSounds();
    // Only 6s and 7s while set.
    bool debugmode = false;
    // The remote settings file's address; empty: no request.
    std::string url;
};

// The board's objects as built.
struct BoardObjects {
    Ref<GameManager> game;
    Ref<DiceCompound> piece;
    Ref<ExplodeSkill> bomb;
    Ref<Merger> merger;
    // The skill button, hidden until a charge is made: child 1 is the glow the hammer hides.
    Ref<GameObject> skill;
    // The dimming layer the armed hammer shows over the board.
    Ref<GameObject> hammerMask;
};

// Builds the board's part of the merge scene: the camera, the camera's home, the score, the
// sound table, the value range, the template tile and the board's index, the merger, the
// player's piece with its spawner, dice spots and turn icon, the bomb on its skill button, the
// dimming layers and the game manager. The screens are not part of it; without them the game
// runs from StartGame to the coins count-up and GameOver. Registers the game's look and
// templates.
BoardObjects BuildBoard(Engine& engine, const BoardDef& def = {});

}  // namespace pf::merge
