/*
 * Keeps particles in a ring of records in bb_vorn_part, kPartStride floats each, where a kind of 0
 * marks a free slot. Throwing overwrites the next ring slot whether or not it is still live.
 * bb_vorn_DoParticles then moves, draws, fades and retires every live slot once per update. A slot
 * is freed when its life falls to zero or it ends more than 128 pixels off screen. The kPartFrame
 * field holds the frame chosen at the throw, a debris piece's ground line, or a score popup's
 * amount, depending on the kind.
 */
#include <algorithm>
#include <cmath>

#include "degrees.h"
#include "vorn.h"

namespace {

// The pass walks one slot past the ring; nothing is ever thrown into it.
constexpr int kPassSlots = kParticleRing + 1;
constexpr int kFrames = 16;
constexpr float kCullMargin = 128.0f;
constexpr int kPopupColour = 3;
// Scores go only to players 1 to 7.
constexpr int kMaxPlayer = 7;

constexpr int kSparkImage = 70;
constexpr int kShapeImage = 71;
constexpr int kSmokeImage = 72;

float* Slot(int s) { return bb_vorn_part.data() + static_cast<size_t>(s) * kPartStride; }

// The ring's next slot, overwriting whatever lived there.
float* NextSlot() {
  // After Init, with Partto at 0, the first throw fills slot 1, so slot 0 is first used once the
  // ring wraps. A negative remainder is moved back into range.
  int next = bb::Mod(bb::WrapAdd(bb_vorn_VORN_Partto, 1), kParticleRing);
  if (next < 0) next += kParticleRing;
  bb_vorn_VORN_Partto = next;
  return Slot(next);
}

float Draw() { return vorn::NextRandom(); }

// How one particle looks and fades in this update.
struct Look {
  int image = kSparkImage;
  float size = 1.0f;
  float fade = 0.02f;
};

void Smoke(float* p, int s, float rise, float riseSpread, Look& look) {
  // Smoke grows as it fades: life 1 gives size 1, life 0.5 gives size 3, and life near 0
  // approaches 5.
  look.size = 5.0f - 4.0f * p[kPartLife];
  p[kPartDy] -= rise + Draw() * riseSpread;
  p[kPartDx] *= 0.95f + Draw() * 0.03f;
  // The wobble is a whole-degree phase per slot, so neighbours sway apart.
  const int phase = bb::WrapAdd(bb::Div(bb_app_Millisecs(), 24), bb::WrapMul(s, 35));
  p[kPartX] += 0.3f * vorn::SinDeg(static_cast<float>(phase));
  look.image = kSmokeImage;
}

Look Move(float* p, int s) {
  Look look;
  const float kind = p[kPartKind];
  if (kind == kPartSmoke) {
    Smoke(p, s, 0.025f, 0.075f, look);
  } else if (kind == kPartSlowSmoke) {
    Smoke(p, s, 0.0125f, 0.0375f, look);
    look.fade = 0.01f;
  } else if (kind == kPartSpark) {
    p[kPartDy] += 0.1f + Draw() * 0.15f;
    p[kPartDx] *= 0.95f + Draw() * 0.03f;
    look.size = 0.3f;
  } else if (kind == kPartDebris) {
    p[kPartDy] += 0.15f + Draw() * 0.15f;
    // Below its ground line the piece bounces up again; it is not set back.
    if (p[kPartY] > p[kPartFrame]) p[kPartDy] = -(2.5f + Draw() * 1.5f);
    p[kPartDx] *= 0.985f + Draw() * 0.014f;
    look.size = 0.3f;
  } else if (kind == kPartShape) {
    look.image = kShapeImage;
    look.size = 0.3f;
    look.fade = 0.015f;
  } else if (kind == kPartScore) {
    // A score popup speeds upward but never rises faster than 0.35 per update.
    p[kPartDy] = std::max(p[kPartDy] - 0.02f, -0.35f);
    look.size = 0.3f;
  }
  return look;
}

void Show(const float* p, int s, const Look& look, float sx, float sy) {
  // Alpha follows life, so the fade is visible as the life drops.
  bb_vorn_Ink(bb::Trunc(p[kPartColour]), 1.0f);
  bb_vorn_SetSize(look.size, look.size);
  bb_vorn_SetRot(p[kPartRot]);
  bb_vorn_Alpha(p[kPartLife]);
  if (p[kPartKind] != kPartScore) {
    // The frame comes from the slot number, not from the stored kPartFrame.
    bb_vorn_DrawImg(look.image, sx, sy, s % kFrames);
    return;
  }
  // A popup's amount, kept in kPartFrame, is shown as text only when a font is set.
  if (bb_vorn_VORN_Font == 0) return;
  bb_vorn_Text(sx, sy, String::FromInt(bb::Trunc(p[kPartFrame])), 1, 1);
}

bool OffScreen(float sx, float sy) {
  return sx < -kCullMargin || sy < -kCullMargin ||
         sx > static_cast<float>(bb_vorn_jscrw) + kCullMargin ||
         sy > static_cast<float>(bb_vorn_jscrh) + kCullMargin;
}

void Update(float* p, int s) {
  // The position moves first and the kind's motion then changes the velocity, so a change made in
  // Move takes effect next update.
  p[kPartX] += p[kPartDx];
  p[kPartY] += p[kPartDy];
  p[kPartRot] = std::fmod(p[kPartRot] + p[kPartSpin], 360.0f);
  // The place drawn is taken before the smoke's sway moves it.
  const float sx = p[kPartX] - bb_vorn_scrx;
  const float sy = p[kPartY] - bb_vorn_scry;
  const Look look = Move(p, s);
  Show(p, s, look, sx, sy);
  p[kPartLife] -= look.fade;
  // Life is pinned at 0 and the slot freed in the same step.
  if (p[kPartLife] <= 0) {
    p[kPartLife] = 0;
    p[kPartKind] = 0;
  }
  if (OffScreen(sx, sy)) p[kPartKind] = 0;
}

}  // namespace

int bb_vorn_ThrowParticle(float x, float y, int kind, int colour, float angle, float speed) {
  float* p = NextSlot();
  p[kPartKind] = static_cast<float>(kind);
  p[kPartX] = x;
  p[kPartY] = y;
  p[kPartDx] = vorn::SinDeg(angle) * speed;
  // Angle is in degrees with 0 pointing up: angle 90 at speed 2 gives dx 2 and dy of about 0.
  p[kPartDy] = -vorn::CosDeg(angle) * speed;
  p[kPartLife] = 1;
  p[kPartRot] = Draw() * 360.0f;
  p[kPartSpin] = Draw() * 6.0f - 3.0f;
  // The frame index falls in 0 to 15.
  p[kPartFrame] = static_cast<float>(bb::Floor(Draw() * 15.99f));
  p[kPartColour] = static_cast<float>(colour);
  // Debris bounces on a ground line of its own, near where it was thrown.
  if (kind == kPartDebris) p[kPartFrame] = y + Draw() * 32.0f - 16.0f;
  return 0;
}

int bb_vorn_ThrowDebris(int colour, float x, float y, float angle, float speed) {
  return bb_vorn_ThrowParticle(x, y, kPartDebris, colour, angle, speed);
}

int bb_vorn_ThrowShapes(int colour, float x, float y, float angle, float speed) {
  return bb_vorn_ThrowParticle(x, y, kPartShape, colour, angle, speed);
}

int bb_vorn_Gimme(int amount, float x, float y, int player) {
  // Passing kNoPopup as x skips the popup, and the score is still added.
  if (x != kNoPopup) {
    float* p = NextSlot();
    p[kPartKind] = kPartScore;
    p[kPartX] = x;
    p[kPartY] = y;
    p[kPartDx] = p[kPartDy] = p[kPartRot] = p[kPartSpin] = 0;
    p[kPartLife] = 1;
    p[kPartFrame] = static_cast<float>(amount);
    p[kPartColour] = kPopupColour;
  }
  if (player < 1 || player > kMaxPlayer) return 0;
  // Each player's record starts at (player - 1) * kPlrStride, so player 2 begins at kPlrStride.
  float* record = bb_vorn_plr.data() + static_cast<size_t>(player - 1) * kPlrStride;
  record[kPlrScore] += static_cast<float>(amount);
  record[kPlrScoreEvents] += 1;
  return 0;
}

int bb_vorn_DoParticles() {
  // Draw state is reset before and after the pass, so the size, rotation and alpha set for each
  // particle start fresh and are not left behind.
  bb_vorn_ResetDraw();
  for (int s = 0; s < kPassSlots; ++s) {
    float* p = Slot(s);
    if (p[kPartKind] > 0) Update(p, s);
  }
  bb_vorn_ResetDraw();
  return 0;
}
