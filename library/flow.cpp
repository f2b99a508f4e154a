/*
 * Runs a game's flow around play. Each update, InGame handles the back-key pause toggle and the
 * pause menu, draws the corner pause icon and checks for a tap on it. EndGame marks the run as
 * over by setting the end counter to 1. Each GameOver call then advances that counter, slides a
 * banner in and out, and at set counts stops the music, plays a sound, switches mode and finally
 * clears the end state. ShowScores draws one score column per active player, easing each shown
 * score toward the real one.
 */
#include <algorithm>
#include <cmath>

#include "vorn.h"

namespace {

constexpr int kPauseLatch = 20;
constexpr int kCornerLatch = 0;
constexpr float kCornerRadius = 48.0f;
constexpr int kIconSlot = 90;
constexpr int kPauseIcon = 0;
constexpr int kLifeIcon = 8;
constexpr int kPointerMethod = 2;
constexpr int kRestingColumnX = -64;

// The banner's timeline, in steps of its counter.
constexpr int kBannerMusicStop = 60;
constexpr int kBannerSound = 70;
constexpr int kBannerLeave = 90;
constexpr int kBannerEnd = 160;
constexpr int kBannerSoundId = 96;
constexpr int kEndReasonLevel = 1;
constexpr int kEndReasonQuit = 2;
constexpr int kEndReasonCuddled = 3;

// The header's lives row: at most three icons, 16 pixels apart.
constexpr int kMaxLifeIcons = 3;
constexpr float kLifeSpacing = 16.0f;

void PauseAtRest() {
  // Called on every unpaused update, so the pause menu always opens with its column and toy state
  // reset.
  bb_vorn_VORN_MenuPos[kMenuPauseColumnX] = kRestingColumnX;
  bb_vorn_VORN_MenuPos[kMenuPauseIdle] = 0;
  for (int field : {kToyPaddle, kToyBallX, kToyBallY, kToyHits, kToyBest}) {
    bb_vorn_paused[static_cast<size_t>(field)] = 0;
  }
}

// Each press of back toggles once; the toggling press then does nothing else.
void TogglePause() {
  const float back = bb_vorn_PlayKey(kCtlBack, kPlayerAny);
  if (back == 0) {
    // Releasing back clears the latch. A held key toggles only once, because the latch stays set
    // until release.
    bb_vorn_kdis[kPauseLatch] = 0;
    return;
  }
  if (bb_vorn_kdis[kPauseLatch] != 0) return;
  bb_vorn_VORN_Paused = 1 - bb_vorn_VORN_Paused;
  bb_vorn_kdis[kPauseLatch] = 1;
  if (bb_vorn_VORN_Paused == 1) {
    bb_vorn_PauseTune();
  } else {
    bb_vorn_ResumeTune();
  }
  // Locks input so the press that paused or resumed does not also act in the menu or the game.
  bb_vorn_LockKeys();
}

void DrawPauseIcon() {
  bb_vorn_ResetDraw();
  bb_vorn_SetSize(0.4f, 0.4f);
  // Pointer players need to find the corner; key players only a reminder.
  bb_vorn_Alpha(bb_vorn_KeyPadMouse == kPointerMethod ? 0.5f : 0.1f);
  if (bb_vorn_VORN_ScreenshotMode != 0) return;
  bb_vorn_DrawImg(kIconSlot, 24, 24, kPauseIcon);
}

// A tap in the top-left corner pauses; it never resumes.
void PauseCorner() {
  if (bb_vorn_MouseIn_Radius(0, 0, kCornerRadius) == 0) return;
  // Latch 0 is cleared by the frame code whenever nothing is touching, so each touch pauses at
  // most once.
  if (bb_vorn_mdis[kCornerLatch] != 0) return;
  bb_vorn_VORN_Paused = 1;
  bb_vorn_mdis[kCornerLatch] = 1;
  bb_vorn_LockKeys();
  bb_vorn_PauseTune();
}

struct BannerWords {
  const char* first;
  const char* second;
};

// Reasons 1 to 3 have their own words; any other reason, including 0, shows "Game Over".
BannerWords WordsFor(int reason) {
  switch (reason) {
    case kEndReasonLevel:
      return {"Level", "Complete"};
    case kEndReasonQuit:
      return {"Quit", "Game"};
    case kEndReasonCuddled:
      return {"You Got", "Cuddled"};
    default:
      return {"Game", "Over"};
  }
}

// Two halves of the screen along its diagonal, pushed apart by -b.
void DrawBand(int b) {
  const float w = static_cast<float>(bb_vorn_jscrw);
  const float h = static_cast<float>(bb_vorn_jscrh);
  const float o = static_cast<float>(b);
  bb_vorn_SetCol(50, 50, 0, 0.75f);
  // o is zero or negative, so the first half starts shifted left and the second shifted right, and
  // both close in as o rises to 0.
  bb_vorn_Triangle(o - 124, -128, w + 132 + o, h + 128, o - 124, h + 128);
  bb_vorn_SetCol(50, 25, 0, 0.75f);
  bb_vorn_Triangle(-128 - o, -128, w + 132 - o, -128, w + 132 - o, h + 128);
}

void DrawWords(int wordOffset) {
  bb_vorn_ResetDraw();
  bb_vorn_SetCol(255, 255, 255, 1);
  bb_vorn_SetSize(2, 2);
  if (bb_vorn_VORN_Font == 0) return;
  const BannerWords words = WordsFor(bb_vorn_VORN_EndReason);
  const float w = static_cast<float>(bb_vorn_jscrw);
  const int middle = bb_vorn_jscrh / 2;
  // wordOffset is zero or negative, so the first word starts below centre and the second above,
  // and they meet their places as the offset reaches 0.
  bb_vorn_Text(w * 0.35f, static_cast<float>(middle - wordOffset - 36), words.first, 1, 1);
  bb_vorn_Text(w * 0.65f, static_cast<float>(middle + wordOffset + 36), words.second, 1, 1);
}

void RunBannerTimeline(int n) {
  if (n == kBannerMusicStop) bb_vorn_StopTune();
  if (n == kBannerSound) bb_vorn_PlaySFX(kBannerSoundId, -1, 1, 0);
  if (n == kBannerLeave) bb_vorn_VORN_GameMode = kModeReturn;
  // Clearing the end counter stops the banner and lets EndGame accept a new reason.
  if (n > kBannerEnd) {
    bb_vorn_VORN_EndofGame = 0;
    bb_vorn_VORN_EndReason = 0;
  }
}

// Eases the shown score a sixth of the way to the score, snapping at the end.
float EaseScore(float shown, float score) {
  // For example, shown 0 and score 100 step to 16.7, then 30.6 and so on. The value snaps to 100
  // once it is within 1.
  const float next = shown - (shown - score) / 6.0f;
  return std::fabs(next - score) < 1.0f ? score : next;
}

void DrawLives(float* record, int x) {
  const int lives = bb::Trunc(record[kPlrLives]);
  const float fx = static_cast<float>(x);
  // At most three icons are drawn, at x - 16, x and x + 16, whatever the life count above three.
  for (int icon = 0; icon < std::min(lives, kMaxLifeIcons); ++icon) {
    bb_vorn_DrawImg(kIconSlot, fx + (static_cast<float>(icon) - 1.0f) * kLifeSpacing, 36,
                    kLifeIcon);
  }
}

void DrawScoreColumn(int column, int columns, int x, bool showLives) {
  // Column n reads the nth player record, whichever of p2 to p5 were positive.
  float* record = bb_vorn_plr.data() + static_cast<size_t>(column) * kPlrStride;
  bb_vorn_SetSize(0.15f, 0.15f);
  bb_vorn_SetCol(255, 255, 255, 0.75f);
  if (showLives) DrawLives(record, x);
  const float size = columns > 2 ? 0.5f : 0.75f;
  bb_vorn_SetSize(size, size);
  bb_vorn_SetCol(100, 255, 100, 0.75f);
  // Easing runs before the font check, so the shown score keeps catching up even when no text is
  // drawn.
  record[kPlrShownScore] = EaseScore(record[kPlrShownScore], record[kPlrScore]);
  if (bb_vorn_VORN_Font == 0) return;
  bb_vorn_Text(static_cast<float>(x), 16, String::FromInt(bb::Trunc(record[kPlrShownScore])), 1, 1);
}

}  // namespace

int bb_vorn_Goto(int mode, int type) {
  bb_vorn_VORN_GameMode = mode;
  // A negative type changes the mode only.
  if (type >= 0) bb_vorn_VORN_GameType = type;
  return 0;
}

int bb_vorn_EndGame(int reason) {
  // The first reason of a run stands until its banner ends.
  if (bb_vorn_VORN_EndofGame != 0) return 0;
  bb_vorn_VORN_EndofGame = 1;
  bb_vorn_VORN_EndReason = reason;
  return 0;
}

int bb_vorn_InGame() {
  TogglePause();
  if (bb_vorn_VORN_EndofGame > 0) {
    // The banner always runs over the live game.
    bb_vorn_VORN_Paused = 0;
  } else if (bb_vorn_VORN_Paused == 1) {
    bb_vorn_Pause_Menu();
    // Staying paused skips the icon and the corner check; resuming in the menu falls through to
    // them on this same update.
    if (bb_vorn_VORN_Paused != 0) return 0;
  }
  PauseAtRest();
  DrawPauseIcon();
  PauseCorner();
  return 0;
}

int bb_vorn_GameOver() {
  bb_vorn_ResetDraw();
  const int n = bb_vorn_VORN_EndofGame + 1;
  bb_vorn_VORN_EndofGame = n;
  // The phase rises while the banner comes in and falls as it leaves.
  const int t = n <= kBannerLeave ? n - 1 : kBannerEnd - n;
  // The words sit in place while t ≥ 40, that is from n = 41 to 120. At t = 1 the offset is -1248.
  const int wordOffset = std::min(0, (t - 40) * 32);
  // The band is in place while wordOffset ≥ -160, that is t ≥ 35, so it arrives before the words
  // and leaves after them.
  const int bandOffset = std::min(0, 2 * wordOffset + 320);
  DrawBand(bandOffset);
  DrawWords(wordOffset);
  RunBannerTimeline(n);
  return 0;
}

int bb_vorn_ShowScores(int showLives, int /*p1*/, int p2, int p3, int p4, int p5) {
  bb_vorn_ResetDraw();
  int columns = 1;
  // p1 is ignored; player one always has a column, and each positive p2 to p5 adds one more.
  for (int p : {p2, p3, p4, p5}) {
    if (p > 0) ++columns;
  }
  if (bb_vorn_VORN_ScreenshotMode != 0) return 0;
  // For example, a width of 800 with two columns centres them at 200 and 600.
  const int width = bb_vorn_jscrw / columns;
  int x = width / 2;
  for (int column = 0; column < columns; ++column) {
    DrawScoreColumn(column, columns, x, showLives == 1);
    x += width;
  }
  return 0;
}
