/*
 * Paints a round button as nested discs (dark outline, light rim, coloured face) plus a shaded
 * lower crescent, and finishes symbols white over a dark outline.
 */
#include "button_face.h"

#include "palette.h"

void PaintButtonFace(Image& img, float cx, float cy, float r, Rgba face) {
  const float rim = r * 0.09f;
  // Each later disc is smaller, leaving a ring of the one beneath showing.
  Paint(img, shape::Circle(cx, cy, r), pal::kInk);
  Paint(img, shape::Circle(cx, cy, r - rim * 0.6f), pal::kMist);
  Paint(img, shape::Circle(cx, cy, r - rim * 1.6f), face);
  // A dark lower half-moon gives the face some depth.
  Paint(img, shape::Subtract(shape::Circle(cx, cy, r - rim * 1.6f), shape::Circle(cx, cy - rim, r - rim * 1.6f)),
        Mix(face, pal::kInk, 0.35f));
}

void PaintSymbol(Image& img, const Shape& s, float inkWidth) {
  PaintOutlined(img, s, pal::kWhite, pal::kInk, inkWidth);
}
