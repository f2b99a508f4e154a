/*
 * Draws the name-entry overlay once per update and turns controls and taps into edits of the
 * player's name. The thirteen character codes live in VORN_Username, the cursor in
 * VORN_MenuPos[kMenuNameCursor], and the repeat timer and press latch in kdis, so all state
 * carries across updates through globals. Each update draws the boxes, which also move the cursor
 * on touches and report arrow taps. It then steps the character under the cursor with auto-repeat,
 * applies at most one latched cursor or erase action, and wraps the cursor. Last it draws the
 * Finish button and, once the press latch is clear, finishes on button 4, back, Enter or a Finish
 * tap.
 */
#include "vorn.h"

#include <algorithm>

#include "app.h"
#include "input.h"

namespace {

// Only entries 0 to 12 of the 16-entry VORN_Username are shown or edited.
constexpr int kBoxes = 13;
constexpr int kLastBox = kBoxes - 1;
constexpr int kBoxSpacing = 32;
// Box i is centred at w/2 - 192 + 32*i; with w = 800 that runs from 208 for box 0 to 592 for box
// 12.
constexpr int kFirstBoxOffset = 192;
constexpr int kArrowOffset = 60;
constexpr int kLargestDrawnCode = 128;

constexpr int kEnterKey = 13;
constexpr int kSoundMove = 98;
constexpr int kSoundSelect = 99;

// Auto-repeat of the up/down step: at once, after 30 updates, after 15, then every 2.
constexpr int kRepeatFirstDelay = 30;
constexpr int kRepeatDelayStep = 15;
constexpr int kRepeatFastest = 2;

constexpr int kIconsSheet = 90;
constexpr int kFinishIcon = 11;
constexpr float kFinishX = 48;
constexpr float kFinishY = 38;
// The button picture beside "Finish" swaps between keyboard and joypad every second.
constexpr int kPictureCycleMs = 2000;
constexpr int kPictureHalfMs = 1000;
constexpr char16_t kButtonCode = 172;

// Codes of the characters the boxes step through (character - 32).
constexpr int kSpace = 0;
constexpr int kExclamation = 1;
constexpr int kNine = 25;
constexpr int kNeverShown = 31;  // code 31 (the '?') is skipped both ways
constexpr int kLetterA = 33;
constexpr int kTilde = 94;

int& Latch(int entry) { return bb_vorn_kdis[static_cast<size_t>(entry)]; }
bool Held(int slot) { return bb_vorn_PlayKey(slot, kPlayerAny) != 0; }
int& Box(int i) { return bb_vorn_VORN_Username[static_cast<size_t>(i)]; }

// Stepping up goes from space straight to 'A' (code 33) and wraps from '~' back to 'A'. From code
// 30 it lands on space, so codes 2 to 30 are reached only by stepping down.
int NextCode(int code) {
  const int next = bb::WrapAdd(code, 1);
  if (next == kTilde + 1 || next == kExclamation) return kLetterA;
  if (next == kNeverShown) return kSpace;
  return next;
}

// Stepping down wraps from space to code 25 ('9'), goes from code 1 to '~', and from code 32 skips
// 31 to land on space.
int PrevCode(int code) {
  const int prev = bb::WrapSub(code, 1);
  if (prev == kSpace - 1) return kNine;
  if (prev == kSpace) return kTilde;
  if (prev == kNeverShown) return kSpace;
  return prev;
}

// The cursor shares its menu entry with the options list; whatever is left
// there, it always names a box.
int& Cursor() {
  int& cursor = bb_vorn_VORN_MenuPos[kMenuNameCursor];
  // The clamp writes back into the shared entry, so a leftover options index of 20 becomes 12
  // here.
  cursor = std::clamp(cursor, 0, kLastBox);
  return cursor;
}

// The one-shot latch is cleared only when all nine of these controls are released, so holding any
// one keeps further actions and finishing blocked.
bool AnyControlHeld() {
  for (int slot : {kCtlButton1, kCtlButton2, kCtlButton3, kCtlButton4, kCtlBack, kCtlUp, kCtlLeft,
                   kCtlRight, kCtlDown}) {
    if (Held(slot)) return true;
  }
  return false;
}

// The first touch inside the box moves the cursor there.
void TapBox(int box, float cx, float cy) {
  // The hit square runs from cx-16 to cx+14 on each axis, matching the 30-wide box drawn at cx-16.
  // The loop stops at the first down touch inside it, even when the mouse flag leaves the cursor
  // unchanged.
  for (int t = 0; t < kTouchSlotCount; ++t) {
    const float* touch = bb_vorn_VORN_Touch.data() + static_cast<size_t>(t) * kTouchStride;
    if (touch[kTouchDown] != 1.0f) continue;
    const float x = touch[kTouchX];
    const float y = touch[kTouchY];
    if (x < cx - 16 || x > cx + 14 || y < cy - 16 || y > cy + 14) continue;
    if (bb_vorn_mdAll > 0) Cursor() = box;
    return;
  }
}

// An arrow tap counts only while no one-shot action is latched.
bool ArrowTapped(float x, float y) {
  return bb_vorn_MouseIn_Centered(x - 8, y, 64, 40) == 1 && bb_vorn_mdAll > 0 &&
         Latch(kLatchNameSelect) == 0;
}

struct ArrowTaps {
  bool up = false;
  bool down = false;
};

// Cursor() is re-read for every box, so a touch that moves the cursor affects only the boxes drawn
// after it in this pass. The arrows, and so any taps, come from whichever box is the cursor when
// it is drawn.
ArrowTaps DrawBoxes(int w, int h) {
  ArrowTaps taps;
  for (int i = 0; i < kBoxes; ++i) {
    const float cx = static_cast<float>(w / 2 - kFirstBoxOffset + i * kBoxSpacing);
    float cy = static_cast<float>(h / 2);
    bb_vorn_SetSize(1);
    if (i == Cursor()) {
      cy -= 8;
      bb_vorn_SetCol(100, 200, 100, 0.75f);
    } else {
      bb_vorn_SetCol(180, 100, 0, 0.5f);
    }
    bb_vorn_Rect(cx - 16, cy - 16, 30, 30);
    bb_vorn_SetCol(255, 255, 255, 1);
    TapBox(i, cx, cy);

    bb_vorn_SetSize(1);
    int code = Box(i);
    // Codes outside 0..128 are drawn as frame 0.
    if (code < 0 || code > kLargestDrawnCode) code = 0;
    if (bb_vorn_VORN_Font >= 1 && bb_vorn_VORN_Font <= 99) {
      bb_vorn_DrawImg(bb_vorn_VORN_Font, cx + 8, cy - 8, code);
    }

    // Turned a quarter, ">" points up and "<" points down.
    bb_vorn_SetRot(90);
    if (i == Cursor()) {
      bb_vorn_Text(cx, cy - kArrowOffset, ">", 1, 1);
      taps.up = ArrowTapped(cx, cy - kArrowOffset);
      bb_vorn_Text(cx, cy + kArrowOffset, "<", 1, 1);
      taps.down = ArrowTapped(cx, cy + kArrowOffset);
    }
    bb_vorn_SetRot(0);
  }
  return taps;
}

// With up held from rest, steps happen at updates 0, 30, 45, 47 and 49, and every 2 updates after
// that. The delay goes 30, then 15, then max(0, 2) = 2. When both directions are active, down
// wins.
void StepCharacter(const ArrowTaps& taps) {
  int& countdown = Latch(kLatchNameRepeat);
  int& delay = Latch(kLatchNameDelay);
  countdown = std::max(countdown - 1, 0);
  const bool down = Held(kCtlDown) || taps.down;
  const bool up = Held(kCtlUp) || taps.up;
  // Letting go of both resets the timer, so the next press steps at once.
  if (!down && !up) {
    countdown = 0;
    delay = kRepeatFirstDelay;
  }
  if (countdown != 0 || (!down && !up)) return;
  int& box = Box(Cursor());
  box = down ? PrevCode(box) : NextCode(box);
  countdown = delay;
  delay = std::max(delay - kRepeatDelayStep, kRepeatFastest);
  bb_vorn_PlaySFX(kSoundMove);
}

// At most one of these acts per press, in this order.
void OneShotAction() {
  int& latch = Latch(kLatchNameSelect);
  if (latch != 0) return;
  int& cursor = Cursor();
  if (Held(kCtlLeft)) {
    // This may leave -1 or 13; WrapCursor turns those into 12 and 0.
    --cursor;
  } else if (Held(kCtlRight)) {
    ++cursor;
  } else if (Held(kCtlButton2)) {
    Box(cursor) = 0;
    cursor = std::max(cursor - 1, 0);
  } else if (Held(kCtlButton1) && !bb_input_KeyDown(kEnterKey)) {
    // A new box starts as a copy of the previous character.
    const int previous = Box(cursor);
    cursor = std::min(cursor + 1, kLastBox);
    if (Box(cursor) == 0) Box(cursor) = previous;
  } else {
    return;
  }
  // The latch is set only when an action ran, and it blocks further actions until EnterName clears
  // it.
  latch = 1;
  bb_vorn_PlaySFX(kSoundMove);
}

// This wraps rather than clamps, so left from box 0 reaches box 12. It must run before the next
// Cursor() call, which would clamp -1 to 0 instead.
void WrapCursor() {
  int& cursor = bb_vorn_VORN_MenuPos[kMenuNameCursor];
  if (cursor < 0) cursor = kLastBox;
  if (cursor > kLastBox) cursor = 0;
}

bool DrawFinishButton() {
  bb_vorn_SetSize(0.75f);
  bb_vorn_DrawImg(kIconsSheet, kFinishX, kFinishY, kFinishIcon);
  const float* style = bb_vorn_VORN_DrawStyle.data();
  const float frame = bb_vorn_VORN_ImgW[kIconsSheet];
  // The hit box is the sheet's frame width scaled by the draw-style sizes read after
  // SetSize(0.75f), and that width is used for both sides.
  const bool tapped = bb_vorn_MouseIn_Centered(kFinishX, kFinishY, frame * style[kDrawSizeX],
                                               frame * style[kDrawSizeY]) == 1 &&
                      bb_vorn_mdAll > 0;
  // KeyPadMouse is 1 during the first 1000 ms of each 2000 ms cycle and 0 during the rest.
  bb_vorn_KeyPadMouse = bb_app_Millisecs() % kPictureCycleMs < kPictureHalfMs ? 1 : 0;
  bb_vorn_SetSize(0.5f);
  bb_vorn_Text(kFinishX, 84, "Finish", 1, 1);
  bb_vorn_SetSize(0.5f);
  // The label is two characters long: the button glyph code, then 'I'.
  const char16_t picture[] = {kButtonCode, u'I'};
  bb_vorn_Text(kFinishX, 66, String(std::u16string_view(picture, 2)), 1, 1);
  return tapped;
}

// Back finishes too: there is no cancel.
void Finish() {
  bb_vorn_VORN_ForceSend = 1;
  bb_vorn_VORN_OptCred = kOverlayNone;
  bb_vorn_PlaySFX(kSoundSelect);
  bb_vorn_LockKeys();
  bb_vorn_Save();
}

}  // namespace

int bb_vorn_EnterName() {
  const int w = bb_vorn_jscrw;
  const int h = bb_vorn_jscrh;
  vorn::OverlayBackdrop();
  // Clearing comes before any drawing or stepping, so a press that started this update can latch
  // again below.
  if (!AnyControlHeld()) Latch(kLatchNameSelect) = 0;

  bb_vorn_SetSize(1.25f);
  bb_vorn_Text(static_cast<float>(w / 2), static_cast<float>(h / 2 - 128), "Enter Your Name", 1, 1);
  const ArrowTaps taps = DrawBoxes(w, h);
  StepCharacter(taps);
  OneShotAction();
  WrapCursor();

  const bool finishTapped = DrawFinishButton();
  // While an action is latched, including one latched in this update, nothing can finish the entry
  // until the controls are released.
  if (Latch(kLatchNameSelect) != 0) return 0;
  if (Held(kCtlButton4) || Held(kCtlBack) || bb_input_KeyDown(kEnterKey) || finishTapped) Finish();
  return 0;
}
