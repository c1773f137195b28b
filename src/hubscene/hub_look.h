/*
 * Gathers compile-time colours and text keys under one namespace, so that hub screens can share
 * them by name; it holds no state and runs no code.
 */
#pragma once

#include "platform/core/math.h"

// The hub's colours and the keys of its own texts in the language table.
namespace pf::hub::look {

// Each value packs red, green and blue into two hex digits apiece: 0x24365a is red 36, green 54,
// blue 90.
constexpr Color kBackground = Color::Hex(0x24365a);
constexpr Color kBar = Color::Hex(0x17233b);
constexpr Color kCard = Color::Hex(0xfff4e0);
constexpr Color kTitle = Color::Hex(0x6b3f12);
constexpr Color kBody = Color::Hex(0x4a4a4a);
constexpr Color kGold = Color::Hex(0xf2b33d);
constexpr Color kGreen = Color::Hex(0x4fb360);
constexpr Color kBlue = Color::Hex(0x3d8bf2);
constexpr Color kPurple = Color::Hex(0x6b5bd2);
constexpr Color kGem = Color::Hex(0x52c7f2);
constexpr Color kExp = Color::Hex(0x8fd14f);

// These are lookup keys, not display text. The compiler cannot check them against the language
// table, so a key changed here has to be changed there too.
constexpr const char* kComingSoonKey = "TXT_NO_90001";
constexpr const char* kGame1Key = "TXT_NO_90002";
constexpr const char* kGame2Key = "TXT_NO_90003";
constexpr const char* kGame3Key = "TXT_NO_90004";
constexpr const char* kMergeDiceKey = "TXT_NO_90005";
constexpr const char* kSlidingBlocksKey = "TXT_NO_90006";
constexpr const char* kGuideTitleKey = "TXT_NO_90007";
constexpr const char* kGuideBodyKey = "TXT_NO_90008";
constexpr const char* kPlayKey = "TXT_NO_90009";
constexpr const char* kBackKey = "TXT_NO_90010";
constexpr const char* kLevelsKey = "TXT_NO_90011";
constexpr const char* kTasksKey = "TXT_NO_90012";
constexpr const char* kTrophiesKey = "TXT_NO_90013";
constexpr const char* kBonusKey = "TXT_NO_90014";
constexpr const char* kOurGamesKey = "TXT_NO_90015";
constexpr const char* kFeedbackKey = "TXT_NO_90016";
constexpr const char* kBestKey = "TXT_NO_20212";

}  // namespace pf::hub::look
