#pragma once

#include <string>

#include "platform/core/math.h"

namespace pf {
class Engine;
}

namespace pf::merge {

// The merge game's look in one place: its colours, and the named sprites of its board, dice,
// bomb and effects. Every scene of the game calls RegisterMergeLook first; the sprites are
// painted on first use.
namespace look {

// Interface.
inline constexpr Color kBackground = Color::Hex(0x23314a);
inline constexpr Color kPanel = Color::Hex(0x34496b);
inline constexpr Color kPanelDark = Color::Hex(0x17223a);
inline constexpr Color kPanelLight = Color::Hex(0x4d6690);
inline constexpr Color kText = Color::Hex(0xfdf6e8);
inline constexpr Color kTextDim = Color::Hex(0xaebbd0);
inline constexpr Color kAccent = Color::Hex(0xffb43d);
inline constexpr Color kButton = Color::Hex(0x3ea6ff);
inline constexpr Color kButtonAlt = Color::Hex(0x5ccf6b);
inline constexpr Color kDanger = Color::Hex(0xf2574a);
inline constexpr Color kGold = Color::Hex(0xffc94a);
inline constexpr Color kGoldDark = Color::Hex(0xd08f16);
// Dimming layers.
inline constexpr Color kMask = Color::Hex(0x000000, 0.6f);
// Board.
inline constexpr Color kBoard = Color::Hex(0x1a2740);
inline constexpr Color kTile = Color::Hex(0x3a5078);
inline constexpr Color kTileEdge = Color::Hex(0x2c3f61);
// Hidden and shown tints of the head-up display while the bomb or the hammer is in use.
inline constexpr Color kHiddenTint = Color::Hex(0x808080);
inline constexpr Color kShownTint = Color::White();

// The body colour of a die of value 1..7 (the value graphics "q0".."q6"); grey otherwise.
Color DiceColor(int value);

}  // namespace look

// Sprite names of the merge game besides the value graphics "q0".."q6", the bomb icon "f8"
// and the hammer's hit "effe", which carry the names of their templates.
namespace sprites {
inline constexpr const char* kTile = "merge_tile";
inline constexpr const char* kBoard = "merge_board";
inline constexpr const char* kDiceBase = "merge_dice_base";
inline constexpr const char* kDiceShadow = "merge_dice_shadow";
inline constexpr const char* kSwitch = "merge_switch";
inline constexpr const char* kParticle = "merge_particle";
inline constexpr const char* kExplosion = "merge_explosion";
inline constexpr const char* kWave = "merge_wave";
inline constexpr const char* kTrash = "merge_trash";
inline constexpr const char* kHammer = "merge_hammer";
inline constexpr const char* kCup = "merge_cup";
inline constexpr const char* kPause = "merge_pause";
inline constexpr const char* kLogo = "merge_logo";
inline constexpr const char* kSkillButton = "merge_skill";
}  // namespace sprites

// Sets the game's palette and defines its sprites in the engine's sprite registry.
void RegisterMergeLook(Engine& engine);

}  // namespace pf::merge
