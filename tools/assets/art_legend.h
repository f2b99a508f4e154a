// One character per palette colour, shared by every sprite written as rows
// of characters, so a row of art reads the same in every file.
#pragma once

#include "palette.h"
#include "pixel_art.h"

constexpr Legend kArtLegend[] = {
    {'o', pal::kInk},    {'1', pal::kShadow},  {'2', pal::kSlate},   {'3', pal::kStone},
    {'4', pal::kAsh},    {'5', pal::kMist},    {'w', pal::kWhite},   {'b', pal::kBark},
    {'d', pal::kWood},   {'t', pal::kTan},     {'n', pal::kSand},    {'R', pal::kBlood},
    {'r', pal::kRed},    {'s', pal::kScarlet}, {'u', pal::kRust},    {'O', pal::kOrange},
    {'h', pal::kGold},   {'y', pal::kCream},   {'F', pal::kForest},  {'G', pal::kLeaf},
    {'g', pal::kGrass},  {'l', pal::kLime},    {'N', pal::kNavy},    {'D', pal::kDeep},
    {'c', pal::kSea},    {'k', pal::kSky},     {'f', pal::kFoam},    {'T', pal::kTeal},
    {'m', pal::kMint},   {'P', pal::kPlum},    {'V', pal::kPurple},  {'v', pal::kViolet},
    {'p', pal::kPink},   {'K', pal::kSkin},    {'L', pal::kSkinLight}, {'j', pal::kSkinDark},
};

inline Image Art(std::span<const std::string_view> rows) { return SpriteFromRows(rows, kArtLegend); }
