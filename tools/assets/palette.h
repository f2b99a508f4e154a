// The one palette every Brondel sheet is painted from: dark ink for outlines,
// then two to four shades per material, ordered dark to light.
#pragma once

#include "colour.h"

namespace pal {

constexpr Rgba kInk{20, 16, 28, 255};
constexpr Rgba kShadow{44, 36, 56, 255};
constexpr Rgba kSlate{74, 70, 92, 255};
constexpr Rgba kStone{120, 116, 132, 255};
constexpr Rgba kAsh{170, 166, 176, 255};
constexpr Rgba kMist{214, 212, 218, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
// Art that the game tints must be neutral, or it would shift every tint.
constexpr Rgba kTintShade{204, 204, 204, 255};
constexpr Rgba kTintDark{168, 168, 168, 255};

constexpr Rgba kBark{66, 42, 34, 255};
constexpr Rgba kWood{116, 72, 46, 255};
constexpr Rgba kTan{172, 118, 72, 255};
constexpr Rgba kSand{222, 178, 116, 255};

constexpr Rgba kSkinDark{178, 104, 78, 255};
constexpr Rgba kSkin{236, 162, 120, 255};
constexpr Rgba kSkinLight{252, 208, 168, 255};

constexpr Rgba kBlood{98, 26, 38, 255};
constexpr Rgba kRed{178, 40, 48, 255};
constexpr Rgba kScarlet{232, 86, 70, 255};
constexpr Rgba kRust{190, 90, 34, 255};
constexpr Rgba kOrange{240, 146, 52, 255};
constexpr Rgba kGold{250, 210, 72, 255};
constexpr Rgba kCream{255, 242, 178, 255};

constexpr Rgba kForest{26, 62, 44, 255};
constexpr Rgba kLeaf{44, 110, 58, 255};
constexpr Rgba kGrass{88, 160, 64, 255};
constexpr Rgba kLime{160, 210, 86, 255};

constexpr Rgba kNavy{18, 30, 84, 255};
constexpr Rgba kDeep{28, 62, 142, 255};
constexpr Rgba kSea{48, 110, 196, 255};
constexpr Rgba kSky{112, 178, 236, 255};
constexpr Rgba kFoam{200, 232, 248, 255};

constexpr Rgba kTeal{40, 150, 150, 255};
constexpr Rgba kMint{120, 220, 180, 255};

constexpr Rgba kPlum{60, 28, 78, 255};
constexpr Rgba kPurple{112, 52, 140, 255};
constexpr Rgba kViolet{172, 100, 204, 255};
constexpr Rgba kPink{236, 120, 168, 255};

}  // namespace pal
