/*
 * Runs the pause screen once per frame: a turning circle backdrop, a drifting "Paused" title, a
 * paddle toy played on a ring, and a sliding column of three buttons. bb_vorn_Pause_Menu draws the
 * backdrop, title and toy, then takes a tapped button or, failing that, a keyed choice, acts on
 * it, and finally slides the column. Toy state (ball, paddle, hits, best, trail) lives in the
 * float array bb_vorn_paused through Toy, and menu state (cursor, spin, idle count, column x) in
 * bb_vorn_VORN_MenuPos through Menu, so both last between frames. Latches in bb_vorn_kdis and
 * bb_vorn_mdis stop a held key or pointer from acting every frame.
 */
#include <algorithm>
#include <cmath>

#include "degrees.h"
#include "vorn.h"

namespace {

// Frames of the icons sheet (slot 90) and the circle sheet (slot 91).
constexpr int kIconSlot = 90;
constexpr int kQuitFrame = 1;
constexpr int kResumeFrame = 2;
// The options button is three layers on one centre, each turned at its own rate.
constexpr int kOptionsOuterFrame = 3;
constexpr int kOptionsMiddleFrame = 4;
constexpr int kOptionsHubFrame = 5;
constexpr int kCursorFrame = 6;
constexpr int kCircleSlot = 91;
constexpr int kCircleSpokes = 1;
constexpr int kCircleDashes = 2;
constexpr float kRingRadius = 196.0f;
constexpr float kBallBorder = 32.0f;
constexpr float kContactReach = 10.0f;
constexpr int kPaddleHalf = 16;
constexpr float kCooldown = 20.0f;
// Past this many hits a rally still counts, but the trail stops growing.
constexpr int kTrailRecords = 900;
constexpr int kTrailStride = 5;
constexpr int kMoveSound = 98;
constexpr int kChooseSound = 99;
constexpr int kPaddleControl = 26;
constexpr int kMenuLatch = 1;
constexpr int kPointerLatch = 0;

constexpr int kQuit = 0;
constexpr int kResume = 1;
constexpr int kOptions = 2;
constexpr int kNoAction = -1;
constexpr float kButtonGap = 128.0f;

// The column slides in at once, then out again after ten idle seconds.
constexpr int kSlideInIdle = 29;
constexpr int kSlideOutIdle = 580;
constexpr int kMaxIdle = 600;
constexpr int kColumnReach = 64;

// Field constants from vorn.h index the toy array; the trail records start at kToyTrail, one every
// kTrailStride floats.
float& Toy(int field) { return bb_vorn_paused[static_cast<size_t>(field)]; }
int& Menu(int index) { return bb_vorn_VORN_MenuPos[static_cast<size_t>(index)]; }

struct Point {
  float x, y;
};

// 256 pixels in from the right edge and halfway down; a 1920x1080 screen gives (1664, 540). The
// backdrop and the toy's ring share this centre.
Point RingCentre() {
  return {static_cast<float>(bb_vorn_jscrw - 256), static_cast<float>(bb_vorn_jscrh / 2)};
}

// 0 degrees is straight up and angles grow clockwise on screen, since y grows downward; 90 degrees
// gives (c.x + 196, c.y).
Point OnRing(Point c, float degrees) {
  return {c.x + vorn::SinDeg(degrees) * kRingRadius, c.y - vorn::CosDeg(degrees) * kRingRadius};
}

// Three layers at 20% alpha, scaled 1, 1.5 and 2, each turned to now / turn whole degrees; at now
// = 9600 the first layer stands at 9600 / 48 = 200 degrees.
void DrawBackdrop(Point c, int now) {
  bb_vorn_ResetDraw();
  bb_vorn_SetCol(255, 255, 255, 0.2f);
  const struct {
    int frame;
    float size;
    int turn;  // milliseconds per degree; negative turns the other way
  } layers[] = {{kCircleSpokes, 1.0f, 48}, {kCircleDashes, 1.5f, -51}, {kCircleSpokes, 2.0f, 62}};
  for (const auto& layer : layers) {
    bb_vorn_SetSize(layer.size, layer.size);
    bb_vorn_SetRot(static_cast<float>(bb::Div(now, layer.turn)));
    bb_vorn_DrawImg(kCircleSlot, c.x, c.y, layer.frame);
  }
}

void DrawTitle(int now) {
  bb_vorn_ResetDraw();
  // Without a font the title is skipped, but the draw state has already been reset.
  if (bb_vorn_VORN_Font == 0) return;
  // x swings 64 pixels either side of the ring centre with a 14.4 second period (360 x 40 ms), y
  // 32 pixels with a 10.8 second period, so the title loops on an uneven path.
  const float x = static_cast<float>(bb_vorn_jscrw - 256) +
                  64.0f * vorn::SinDeg(static_cast<float>(bb::Div(now, 40)));
  const float y = static_cast<float>(bb_vorn_jscrh) * 0.5f -
                  32.0f * vorn::CosDeg(static_cast<float>(bb::Div(now, 30)));
  bb_vorn_Text(x, y, "Paused", 1, 1);
}

// The input is the pointer's x motion while the pointer is active, otherwise control 26 of row 1
// (mixed controls) or row 0. The angle moves by 4 x input at once; the stored speed only feeds the
// trail drift. From rest, input 2 turns the paddle 8 degrees and leaves speed 0.5 - 0.02 = 0.48;
// the decay stops at zero rather than crossing it, and fmod keeps the angle within -360..360.
void TurnPaddle() {
  float v = bb_vorn_mPadx;
  if (bb_vorn_mdAll <= 0) {
    const int row = bb_vorn_VORN_MixControls == 1 ? 1 : 0;
    v = bb_vorn_VORN_Control[static_cast<size_t>(row * kCtlStride + kPaddleControl)];
  }
  float speed = Toy(kToyPaddleSpeed) + v * 0.25f;
  speed = speed > 0 ? std::max(0.0f, speed - 0.02f) : std::min(0.0f, speed + 0.02f);
  Toy(kToyPaddleSpeed) = std::clamp(speed, -4.0f, 4.0f);
  Toy(kToyPaddle) = std::fmod(v * 4.0f + Toy(kToyPaddle), 360.0f);
}

// Gone means more than 32 pixels past any screen edge, or exactly at the origin, so zeroed toy
// state also starts a rally.
bool BallGone() {
  const float x = Toy(kToyBallX);
  const float y = Toy(kToyBallY);
  return x < -kBallBorder || y < -kBallBorder ||
         x > static_cast<float>(bb_vorn_jscrw) + kBallBorder ||
         y > static_cast<float>(bb_vorn_jscrh) + kBallBorder || (x == 0 && y == 0);
}

// A new rally from the centre in a random direction.
void ServeBall(Point c) {
  // The speed of 3 only sets the pace of the next return. The best is taken before the hit count
  // clears, so a rally enters the best at the next serve.
  Toy(kToyBallSpeed) = 3;
  Toy(kToyBallX) = c.x;
  Toy(kToyBallY) = c.y;
  const float heading = vorn::NextRandom() * 360.0f;
  const float pace = 1.0f + vorn::NextRandom() * 1.5f;
  Toy(kToyBallDx) = vorn::SinDeg(heading) * pace;
  Toy(kToyBallDy) = -vorn::CosDeg(heading) * pace;
  Toy(kToyBest) = std::max(Toy(kToyBest), Toy(kToyHits));
  Toy(kToyHits) = 0;
}

// The ball leaves along the paddle angle plus 180 degrees, back across the centre. Pace is speed -
// 1.5 + 1.5u: the first return after a serve with u = 0.5 gives 2.25, and each return adds 0.1 to
// speed. Hit n writes its record at kToyTrail + 5n, so record 0 stays unused; it holds the ball's
// angle round the centre (in OnRing's convention), a drift weight 0.5 + u and a turn of 20 per
// hit.
void ReturnBall(Point c, float u) {
  const float speed = Toy(kToyBallSpeed);
  const float pace = (speed - 1.5f) + 1.5f * u;
  bb_vorn_PlaySFX(kMoveSound, -1, 1, 0);
  Toy(kToyBallDx) = vorn::SinDeg(Toy(kToyPaddle) + 180.0f) * pace;
  Toy(kToyBallDy) = -vorn::CosDeg(Toy(kToyPaddle) + 180.0f) * pace;
  Toy(kToyBallSpeed) = speed + 0.1f;
  const float hits = Toy(kToyHits) + 1.0f;
  Toy(kToyHits) = hits;
  // Keeps records within 1..899, the range DrawTrail reads.
  if (hits >= kTrailRecords) return;
  const int base = kToyTrail + kTrailStride * bb::Trunc(hits);
  Toy(base) = vorn::Atan2Deg(Toy(kToyBallX) - c.x, c.y - Toy(kToyBallY));
  Toy(base + 1) = 0.5f + u;
  Toy(base + 2) = hits * 20.0f;
}

// The paddle is 33 squares of 8 pixels at one-degree steps, from 16 degrees before to 16 after its
// angle. A touch within 10 pixels on both axes returns the ball only when the cooldown is below 1,
// and every touching square resets it to 20, so a ball overlapping several squares or lingering
// returns once; MoveBall counts it down.
void PlayPaddle(Point c) {
  for (int k = -kPaddleHalf; k <= kPaddleHalf; ++k) {
    const Point p = OnRing(c, static_cast<float>(k) + Toy(kToyPaddle));
    bb_vorn_Rect(p.x - 4, p.y - 4, 8, 8);
    if (std::fabs(p.x - Toy(kToyBallX)) >= kContactReach ||
        std::fabs(p.y - Toy(kToyBallY)) >= kContactReach) {
      continue;
    }
    const float u = vorn::NextRandom();
    if (Toy(kToyCooldown) < 1) ReturnBall(c, u);
    Toy(kToyCooldown) = kCooldown;
  }
}

void MoveBall() {
  Toy(kToyBallX) += Toy(kToyBallDx);
  Toy(kToyBallY) += Toy(kToyBallDy);
  Toy(kToyCooldown) = std::max(0.0f, Toy(kToyCooldown) - 1.0f);
  bb_vorn_Rect(Toy(kToyBallX) - 6, Toy(kToyBallY) - 6, 12, 12);
}

void DrawTrail(Point c, int now) {
  const int records = std::min(bb::Trunc(Toy(kToyHits)), kTrailRecords - 1);
  Point from = c;
  for (int n = 1; n <= records; ++n) {
    const int base = kToyTrail + kTrailStride * n;
    bb_vorn_SetRot(Toy(base + 2) + static_cast<float>(bb::Div(now, 24)));
    const Point to = OnRing(c, Toy(base));
    bb_vorn_Line(from.x, from.y, to.x, to.y);
    from = to;
    Toy(base) += Toy(kToyPaddleSpeed) * Toy(base + 1) * 0.05f;
  }
}

// Shows best:hits at the bottom-right corner, each rounded before truncation.
void DrawToyScore() {
  bb_vorn_SetRot(0);
  bb_vorn_SetSize(0.5f, 0.5f);
  if (bb_vorn_VORN_Font == 0) return;
  const String text = String::FromInt(bb::Trunc(std::round(Toy(kToyBest)))) + ":" +
                      String::FromInt(bb::Trunc(std::round(Toy(kToyHits))));
  bb_vorn_Text(static_cast<float>(bb_vorn_jscrw - 8), static_cast<float>(bb_vorn_jscrh - 8), text,
               2, 2);
}

// The contact test runs before the move, so it sees the ball where the previous frame drew it.
void PlayToy(int now) {
  const Point c = RingCentre();
  TurnPaddle();
  bb_vorn_SetCol(100, 255, 100);
  if (BallGone()) ServeBall(c);
  PlayPaddle(c);
  MoveBall();
  DrawTrail(c, now);
  DrawToyScore();
}

// A tap counts once per press of the pointer.
bool Tapped(int hit) { return hit != 0 && bb_vorn_mdis[kPointerLatch] == 0; }

// Draws the three buttons and returns the one tapped, if any.
int DrawButtons() {
  // Quit, resume and options sit 128 pixels apart around the middle; when several report a tap in
  // one frame, the later button wins.
  const float x = static_cast<float>(Menu(kMenuPauseColumnX));
  const float middle = static_cast<float>(bb_vorn_jscrh / 2);
  bb_vorn_SetCol(255, 255, 255, 1);
  bb_vorn_SetRot(0);
  bb_vorn_SetSize(0.75f, 0.75f);
  int tapped = kNoAction;
  if (Tapped(bb_vorn_Button(kIconSlot, x, middle - kButtonGap, kQuitFrame))) tapped = kQuit;
  if (Tapped(bb_vorn_Button(kIconSlot, x, middle, kResumeFrame))) tapped = kResume;

  // The options button spins one degree per frame, wrapping at 360, only while the cursor is on
  // it; only its outer layer takes taps.
  if (Menu(kMenuPauseCursor) == kOptions) Menu(kMenuPauseSpin) = (Menu(kMenuPauseSpin) + 1) % 360;
  const float spin = static_cast<float>(Menu(kMenuPauseSpin));
  const float y = middle + kButtonGap;
  bb_vorn_SetRot(spin);
  if (Tapped(bb_vorn_Button(kIconSlot, x, y, kOptionsOuterFrame))) tapped = kOptions;
  bb_vorn_SetRot(-2.0f * spin);
  bb_vorn_DrawImg(kIconSlot, x, y, kOptionsMiddleFrame);
  bb_vorn_SetRot(4.0f * spin);
  bb_vorn_DrawImg(kIconSlot, x, y, kOptionsHubFrame);

  bb_vorn_SetRot(0);
  bb_vorn_SetSize(1.025f, 1.025f);
  bb_vorn_Alpha(0.5f);
  // Cursor 0, 1 and 2 land on quit, resume and options: middle + (cursor - 1) x 128.
  const float cursorY = middle + static_cast<float>(Menu(kMenuPauseCursor) - 1) * kButtonGap;
  bb_vorn_DrawImg(kIconSlot, x, cursorY, kCursorFrame);
  return tapped;
}

// Setting the latch makes a held key move once; clearing idle slides the column back in; returning
// kNoAction keeps a move from also choosing.
int MoveCursor(int to) {
  Menu(kMenuPauseCursor) = to;
  bb_vorn_kdis[kMenuLatch] = 1;
  Menu(kMenuPauseIdle) = 0;
  bb_vorn_PlaySFX(kMoveSound, -1, 1, 0);
  return kNoAction;
}

// Up and down move the cursor; button 1 or 2 picks what it is on. Up is
// read first: a move sets the latch, so holding both moves once, up.
int ReadKeys() {
  const float up = bb_vorn_PlayKey(kCtlUp, kPlayerAny);
  const float down = bb_vorn_PlayKey(kCtlDown, kPlayerAny);
  const bool select = bb_vorn_PlayKey(kCtlButton1, kPlayerAny) != 0 ||
                      bb_vorn_PlayKey(kCtlButton2, kPlayerAny) != 0;
  int& latch = bb_vorn_kdis[kMenuLatch];
  // The latch clears only once all four inputs are released.
  if (up == 0 && down == 0 && !select) {
    latch = 0;
    return kNoAction;
  }
  if (latch != 0) return kNoAction;
  const int cursor = Menu(kMenuPauseCursor);
  // At either end the press falls through to the select test, so up on quit with a button held
  // picks quit.
  if (up != 0 && cursor > kQuit) return MoveCursor(cursor - 1);
  if (down != 0 && cursor < kOptions) return MoveCursor(cursor + 1);
  return select ? cursor : kNoAction;
}

// Only quit and resume clear the pause; options raises its overlay over a pause that stays on.
void Act(int action) {
  bb_vorn_LockKeys();
  bb_vorn_PlaySFX(kChooseSound, -1, 1, 0);
  switch (action) {
    case kQuit:
      bb_vorn_VORN_Paused = 0;
      bb_vorn_EndGame(2);
      break;
    case kResume:
      bb_vorn_VORN_Paused = 0;
      bb_vorn_ResumeTune();
      break;
    case kOptions:
      bb_vorn_VORN_OptCred = kOverlayOptions;
      break;
    default:
      break;
  }
}

// Pointer activity resets idle. Up to idle 29 the column moves right 8 per frame, from -64 to 64
// in 16 frames; past 580 it moves left 4 per frame, back in 32 frames; idle stops at 600, so it
// stays past 580 and never overflows.
void SlideColumn() {
  int& idle = Menu(kMenuPauseIdle);
  int& x = Menu(kMenuPauseColumnX);
  if (bb_vorn_mdAll > 0) idle = 0;
  if (idle <= kSlideInIdle) {
    x += 8;
  } else if (idle > kSlideOutIdle) {
    x -= 4;
  }
  x = std::clamp(x, -kColumnReach, kColumnReach);
  idle = std::min(idle + 1, kMaxIdle);
}

}  // namespace

int bb_vorn_Pause_Menu() {
  const int now = bb_app_Millisecs();
  DrawBackdrop(RingCentre(), now);
  DrawTitle(now);
  PlayToy(now);
  const int tapped = DrawButtons();
  const int keyed = ReadKeys();
  // ReadKeys runs even when a tap wins, so its latch still follows the keys.
  const int action = tapped != kNoAction ? tapped : keyed;
  if (action != kNoAction) Act(action);
  SlideColumn();
  return 0;
}
