/*
 * Paints two sheets. The button sheet holds one 64-pixel button per frame: a round face of radius
 * 29 centred in the frame, with a symbol of size 14 inked on top. The scoreboard sheet is a single
 * 256-pixel panel built up in layers, where each Paint covers the ones before it.
 */
#include "button_face.h"
#include "interface_art.h"
#include "palette.h"
#include "symbols.h"

namespace {

constexpr int kSize = 64;
// 32.0, the frame's centre, shared by every face and symbol.
constexpr float kC = kSize / 2.0f;
constexpr float kFace = 29.0f;
constexpr float kSymbol = 14.0f;
constexpr float kInkWidth = 2.5f;

struct ButtonDesign {
  Rgba face;
  Shape symbol;
};

Image Button(const ButtonDesign& d) {
  Image img(kSize, kSize);
  // The face goes down first so that the symbol's ink sits on top of it.
  PaintButtonFace(img, kC, kC, kFace, d.face);
  PaintSymbol(img, d.symbol, kInkWidth);
  return img;
}

constexpr int kPanel = 256;
constexpr float kPanelC = kPanel / 2.0f;

}  // namespace

Sheet PaintButtonSheet() {
  // The symbol's stroke thickness: 14 × 0.4 = 5.6, halved to 2.8 for rings and outlines.
  const float t = kSymbol * 0.4f;
  // An entry's position in this array is its frame number; the loop below reads one entry per
  // frame of kButtonsLayout, so the array needs at least that many entries (16 are given).
  const ButtonDesign designs[] = {
      {pal::kDeep, symbol::Cross(kC, kC, kSymbol, t)},
      {pal::kRed, shape::Ring(kC, kC, kSymbol * 0.8f, t / 2)},
      {pal::kPink, shape::Stroke(shape::Box(kC, kC, kSymbol * 0.7f, kSymbol * 0.7f), t / 2)},
      {pal::kLeaf, shape::Stroke(symbol::RegularPolygon(kC, kC + 2, kSymbol, 3), t / 2)},
      {pal::kSlate, symbol::Arrow(kC, kC, kSymbol, 0)},
      {pal::kSlate, symbol::Arrow(kC, kC, kSymbol, 180)},
      {pal::kSlate, symbol::Arrow(kC, kC, kSymbol, 270)},
      {pal::kSlate, symbol::Arrow(kC, kC, kSymbol, 90)},
      {pal::kLeaf, symbol::Play(kC + 2, kC, kSymbol)},
      {pal::kSlate, symbol::PauseBars(kC, kC, kSymbol)},
      {pal::kStone, symbol::Cog(kC, kC, kSymbol, kSymbol * 0.75f, 8, kSymbol * 0.35f)},
      {pal::kRed, symbol::Cross(kC, kC, kSymbol * 0.9f, t)},
      {pal::kLeaf, symbol::Tick(kC, kC, kSymbol, t)},
      {pal::kDeep, symbol::Plus(kC, kC, kSymbol, t)},
      {pal::kDeep, shape::Box(kC, kC, kSymbol, t / 2)},
      {pal::kOrange, symbol::Star(kC, kC + 1, kSymbol * 1.1f, kSymbol * 0.5f, 5)},
  };
  Sheet s(sheet::kButtonsLayout);
  for (int i = 0; i < sheet::kButtonsLayout.frames; ++i) s.Put(i, Button(designs[i]));
  return s;
}

// A dark glass panel with a golden frame and a red title band, for the score table.
Sheet PaintScoreboardSheet() {
  Image img(kPanel, kPanel);
  const Shape panel = shape::Box(kPanelC, kPanelC, 120, 120, 14);
  PaintOutlined(img, panel, pal::kGold, pal::kInk, 4.0f);
  // Shrinking the box by 6 keeps the 85%-alpha dark fill inside the golden outline.
  Paint(img, shape::Grow(panel, -6), WithAlpha(pal::kShadow, 0.85f));
  // Intersecting with the shrunk panel clips the title band to the panel's inner shape.
  const Shape band = shape::Intersect(shape::Grow(panel, -6), shape::Box(kPanelC, 30, 120, 22));
  Paint(img, band, pal::kRed);
  // A scarlet strip is laid over part of the red band; the star is inked last, on top of both.
  Paint(img, shape::Intersect(band, shape::Box(kPanelC, 14, 120, 6)), pal::kScarlet);
  PaintSymbol(img, symbol::Star(kPanelC, 30, 14, 6, 5), 2.5f);
  // Only even rows are painted, so four faint white stripes fall at y = 70, 114, 158 and 202.
  for (int row = 0; row < 8; ++row)
    if (row % 2 == 0) Paint(img, shape::Box(kPanelC, 70 + row * 22.0f, 108, 10, 3), WithAlpha(pal::kWhite, 0.08f));
  Sheet s(sheet::kScoreboardLayout);
  s.Put(0, img);
  return s;
}
