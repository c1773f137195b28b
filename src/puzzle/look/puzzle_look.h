#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"

namespace pf {
class Engine;
class GameObject;
class Transform;
}  // namespace pf

namespace pf::puzzle {

// The puzzle's look in one place: its colours and the named sprites of its blocks, board,
// hint and buttons. Both puzzle scenes call RegisterPuzzleLook first; sprites are painted on
// first use.
namespace look {

inline constexpr Color kBackground = Color::Hex(0x1f2b3d);
inline constexpr Color kPanel = Color::Hex(0x2e4059);
inline constexpr Color kText = Color::Hex(0xf7f1e3);
inline constexpr Color kTextDim = Color::Hex(0xa8b6c8);
inline constexpr Color kAccent = Color::Hex(0xffc24a);
inline constexpr Color kBanner = Color::Hex(0x3fae5a);
inline constexpr Color kMask = Color::Hex(0x000000, 0.55f);
inline constexpr Color kEasy = Color::Hex(0x4fbf6a);
inline constexpr Color kMedium = Color::Hex(0xf0a33a);
inline constexpr Color kHard = Color::Hex(0xe5533d);

}  // namespace look

// Sprite names. Every block sprite is drawn lying down, `length` cells across and one cell
// high at the same pixels per cell, so a block object's scale is the same on both axes; the
// vertical ones are stood up by their object's rotation.
namespace sprites {
inline constexpr const char* kPlayer = "puzzle_key";
inline constexpr const char* kPlayerMark = "puzzle_key_mark";
inline constexpr const char* kHori2 = "puzzle_h2";
inline constexpr const char* kHori3 = "puzzle_h3";
inline constexpr const char* kVert2 = "puzzle_v2";
inline constexpr const char* kVert3 = "puzzle_v3";
inline constexpr const char* kHint = "puzzle_hint";
inline constexpr const char* kArrow = "puzzle_arrow";
inline constexpr const char* kBoard = "puzzle_board";
inline constexpr const char* kButton = "puzzle_button";
inline constexpr const char* kButtonHover = "puzzle_button_down";
inline constexpr const char* kWideButton = "puzzle_button_wide";
inline constexpr const char* kWideButtonHover = "puzzle_button_wide_down";
inline constexpr const char* kBackdrop = "puzzle_backdrop";
}  // namespace sprites

// Pixels of one cell in the block sprites.
inline constexpr int kSpriteCellPixels = 100;

// Sets the puzzle's palette and defines its sprites in the engine's sprite registry.
void RegisterPuzzleLook(Engine& engine);

// A sprite button of the puzzle's scenes at `position`: the button sprite (square, or wide for
// the home screen) with its pressed sprite, a box collider over it, a Buttonunblock, and an
// optional icon drawn on top. `width` is its width in scene units.
GameObject* AddPuzzleButton(Engine& engine, const std::string& name, Vector3 position, float width,
                            bool wide, const std::string& icon = "");

// A modal pop-up on `canvas`, built hidden: a panel of `size` at `position` (canvas units) with
// a PopUp whose backdrop shades the scene, and nothing in it yet. Its controls go on the canvas
// (AddPopUpButton), which the pop-up's switching off of colliders leaves alone.
GameObject* AddPuzzlePopUp(Engine& engine, Transform* canvas, const std::string& name, Vector2 size,
                           Vector2 position);
// A wide button of the puzzle's look on a pop-up, 700 x 200 canvas units at `position`.
GameObject* AddPopUpButton(Transform* parent, const std::string& name, const std::string& label,
                           Vector2 position, std::function<void()> onClick);

}  // namespace pf::puzzle
