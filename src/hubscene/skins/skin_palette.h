#pragma once

#include <vector>

#include "hubscene/hub_look.h"
#include "platform/core/math.h"

// The hub's two skins. Each part of the look has a pair of colours: the one it takes under skin 1,
// the hub's own look (hub_look.h), and the one under skin 2, a meadow of greens with warm buttons.
// The scene and the pages skin their elements with these pairs (SkinComponent), or pick a colour
// by the skin in use with `For`.
namespace pf::hub::skins {

// Skins are numbered from 1.
inline constexpr int kSkinCount = 2;

struct SkinPair {
    Color skin1;
    Color skin2;

    // The colour under `skinId`; any other number than 2 reads as skin 1.
    constexpr Color For(int skinId) const { return skinId == 2 ? skin2 : skin1; }
    // One colour per skin, in skin order, as SkinComponent takes them.
    std::vector<Color> colors() const { return {skin1, skin2}; }
};

// The page behind everything.
inline constexpr SkinPair kBackground{look::kBackground, Color::Hex(0x2e5a3c)};
// The top bar and the bottom bar.
inline constexpr SkinPair kBar{look::kBar, Color::Hex(0x1c3a26)};
// Cards and dialogs.
inline constexpr SkinPair kCard{look::kCard, Color::Hex(0xecf6e0)};
// The ordinary buttons (back, play, the page buttons).
inline constexpr SkinPair kButton{look::kBlue, Color::Hex(0xe27b36)};
// What stands out: the gold buttons, the level badge, the guide's finger.
inline constexpr SkinPair kAccent{look::kGold, Color::Hex(0xd94f7c)};
// Body text on a card.
inline constexpr SkinPair kTextOnCard{look::kBody, Color::Hex(0x34503a)};
// Titles on a card.
inline constexpr SkinPair kTitleOnCard{look::kTitle, Color::Hex(0x285a2c)};

}  // namespace pf::hub::skins
