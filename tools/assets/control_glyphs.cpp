/*
 * Paints 64-pixel pictures of joypad buttons, shoulders, thumbsticks and keyboard keys into the
 * font sheet. PutControlGlyphs builds the pad pictures in array order and pairs entry i with a key
 * cap for kFontButtonLetters[i]. It stores both at the same offset from the pad and key first
 * frames, then adds two highlight frames. Button faces and symbols come from the shared
 * button-face painters, and labels are pixel-font words.
 */
#include "control_glyphs.h"

#include <cmath>
#include <numbers>
#include <string>

#include "button_face.h"
#include "palette.h"
#include "pixel_font.h"
#include "smooth_art.h"
#include "symbols.h"

namespace {

constexpr int kCell = 64;
constexpr float kC = kCell / 2.0f;
// Grid pixels of a button label and of a key-cap letter.
constexpr int kLabelPixel = 2;

void Label(Image& img, std::string_view text, float cx, float cy, Rgba fill) {
  PaintLabel(img, PixelWord(text, kLabelPixel, 4), cx, cy, fill, pal::kInk, 2.0f);
}

Image FaceButton(std::string_view letter, Rgba colour) {
  Image img(kCell, kCell);
  PaintButtonFace(img, kC, kC, 22, colour);
  Label(img, letter, kC, kC, pal::kWhite);
  return img;
}

// A shoulder bumper (flat) or trigger (tall), labelled.
Image Shoulder(std::string_view label, bool trigger, Rgba fill) {
  Image img(kCell, kCell);
  const Shape body = trigger ? shape::Box(kC, kC, 17, 22, 9) : shape::Box(kC, kC, 25, 13, 10);
  PaintOutlined(img, body, fill, pal::kInk, 3.0f);
  // A band set below the centre is intersected with the body, so only the body's lower part is
  // shaded; the trigger's band sits lower to match its taller body.
  Paint(img, shape::Intersect(body, shape::Box(kC, kC + (trigger ? 24 : 14), 30, 6)), Mix(fill, pal::kInk, 0.3f));
  Label(img, label, kC, kC - 1, pal::kWhite);
  return img;
}

// A thumbstick from above; `degrees` < 0 means at rest, otherwise pushed
// that way, with an arrow on the rim it leans toward.
Image Stick(float degrees) {
  Image img(kCell, kCell);
  PaintOutlined(img, shape::Circle(kC, kC, 24), pal::kSlate, pal::kInk, 3.0f);
  float kx = kC, ky = kC;
  float ax = kC, ay = kC;
  // A negative angle leaves knob and arrow centred and draws no arrow.
  if (degrees >= 0.0f) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    // Image y grows downward, so up is -cos; the knob moves 5 pixels opposite the arrow and the
    // arrow sits 15 out, e.g. 90 degrees puts the knob at x 27 and the arrow at (47, 32).
    kx -= 5.0f * std::sin(a);
    ky += 5.0f * std::cos(a);
    ax += 15.0f * std::sin(a);
    ay -= 15.0f * std::cos(a);
  }
  PaintOutlined(img, shape::Circle(kx, ky, 11), pal::kAsh, pal::kInk, 3.0f);
  Paint(img, shape::Circle(kx - 3, ky - 3, 4.5f), pal::kMist);
  if (degrees >= 0.0f) PaintSymbol(img, symbol::Arrow(ax, ay, 9, degrees), 2.0f);
  return img;
}

// The four face buttons in a diamond, the bottom one lit.
Image FaceCluster() {
  Image img(kCell, kCell);
  // The first spot is the bottom one, since y grows downward, and only it gets the lit colour.
  const Point spots[] = {{kC, kC + 16}, {kC + 16, kC}, {kC - 16, kC}, {kC, kC - 16}};
  for (int i = 0; i < 4; ++i)
    PaintOutlined(img, shape::Circle(spots[i].x, spots[i].y, 9), i == 0 ? pal::kLime : pal::kStone, pal::kInk, 2.5f);
  return img;
}

Image ShouldersLit() {
  Image img(kCell, kCell);
  for (float side : {-1.0f, 1.0f})
    PaintOutlined(img, shape::Box(kC + side * 14, kC, 11, 9, 5), pal::kGold, pal::kInk, 2.5f);
  return img;
}

// A keyboard key: a light top face over a darker skirt, with its letter.
Image KeyCap(char letter) {
  Image img(kCell, kCell);
  PaintOutlined(img, shape::Box(kC, kC + 2, 22, 22, 6), pal::kStone, pal::kInk, 3.0f);
  Paint(img, shape::Box(kC, kC - 2, 18, 17, 5), pal::kMist);
  Paint(img, shape::Box(kC - 1, kC - 4, 15, 13, 4), pal::kWhite);
  // The letter is centred three pixels above the cell middle, over the raised top face.
  const CoverageMask word = PixelWord(std::string(1, letter), kLabelPixel, 2);
  PaintCoverage(img, word, static_cast<int>(kC - word.width / 2.0f), static_cast<int>(kC - 3 - word.height / 2.0f),
                [](float, float) { return pal::kShadow; });
  return img;
}

}  // namespace

void PutControlGlyphs(Sheet& font) {
  // Array order is frame order: four face buttons, two bumpers, two triggers, then the stick at
  // rest and at 0, 180, 270 and 90 degrees.
  const Image pad[sheet::kFontButtonCount] = {
      FaceButton("A", pal::kLeaf),  FaceButton("B", pal::kRed),
      FaceButton("X", pal::kDeep),  FaceButton("Y", pal::kOrange),
      Shoulder("LB", false, pal::kSlate), Shoulder("RB", false, pal::kSlate),
      Shoulder("LT", true, pal::kSlate),  Shoulder("RT", true, pal::kSlate),
      Stick(-1.0f), Stick(0.0f), Stick(180.0f), Stick(270.0f), Stick(90.0f),
  };
  for (int i = 0; i < sheet::kFontButtonCount; ++i) {
    font.Put(sheet::kFontPadFirst + i, pad[i]);
    font.Put(sheet::kFontKeyFirst + i, KeyCap(sheet::kFontButtonLetters[i]));
  }
  font.Put(sheet::kFontPadFaceBlink, FaceCluster());
  font.Put(sheet::kFontPadShoulderBlink, ShouldersLit());
}
