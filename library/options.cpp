/*
 * Runs the options overlay once per update as a vertically scrolling list of rows, each bound to
 * an entry of VORN_Set. bb_vorn_Options eases the scroll and then runs every row through
 * bb_vorn_Option, which culls, draws and edits it. It then turns mouse movement into scroll speed,
 * releases press latches, moves the selection by keys and handles leaving. The scroll target, the
 * eased offset, the fling speed and the selected row sit in VORN_MenuPos. Press latches and the
 * pointer state sit in kdis, and they decide which single widget may use a press. Rows are drawn
 * at the offset read before MoveList changes it, and latches are released only after the rows have
 * checked them.
 */
#include "vorn.h"

#include <algorithm>

#include "app.h"

namespace {

constexpr int kOptionsSheet = 81;
constexpr int kSoundMove = 98;
constexpr int kSoundSelect = 99;

constexpr int kRowSpacing = 116;
constexpr int kRestingScroll = 128;  // the list never starts lower than this
constexpr int kMaxScrollSpeed = 8;
constexpr int kEndPush = 8;
// A selected row within 63 pixels of the top or bottom edge nudges the scroll by 16 each update.
constexpr int kFollowEdge = 63;
constexpr int kFollowStep = 16;
constexpr int kCullMargin = 96;
constexpr int kDragThreshold = 3;

constexpr int kPanelHalfWidth = 210;
constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 68;
constexpr int kRowTapInset = 64;
constexpr int kWidgetOffsetX = 72;
constexpr int kNotches = 11;
constexpr int kNotchSpacing = 22;
constexpr int kNotchStartOffset = 88;

// Pointer states kept in the pointer latch.
constexpr int kPointerFree = 0;
// A row or toggle marks the pointer used, dragging claims it as -1 and a slider as -2. Each of
// these blocks the others until the mouse flag returns to 0.
constexpr int kPointerUsed = 1;
constexpr int kPointerDragging = -1;
constexpr int kPointerOnSlider = -2;

// Widget choice and the toggle's two wordings.
constexpr int kToggleMax = 1;
constexpr int kSliderMax = 10;
constexpr int kWordsOffOn = 0;
constexpr int kWordsInverted = 2;

int& Latch(int entry) { return bb_vorn_kdis[static_cast<size_t>(entry)]; }
int& Menu(int entry) { return bb_vorn_VORN_MenuPos[static_cast<size_t>(entry)]; }
bool Held(int slot) { return bb_vorn_PlayKey(slot, kPlayerAny) != 0; }

// Close does not save; each caller saves after it.
void Close() {
  bb_vorn_LockKeys();
  bb_vorn_VORN_OptCred = kOverlayNone;
  bb_vorn_PlaySFX(kSoundSelect);
}

// Eases the drawn offset toward the target and lets a flung list coast to rest.
void MoveList(int drawnOffset) {
  int& speed = Menu(kMenuOptScrollSpeed);
  int& target = Menu(kMenuOptScroll);
  // The smoothed offset moves one eighth of the way to the target and is then truncated. For
  // example, drawn 200 with target 120 gives gap 80 and a new offset of 190, and drawn 121 gives
  // 120.875, truncated to 120.
  const double gap = static_cast<double>(drawnOffset) - target;
  Menu(kMenuOptScrollSmooth) = bb::Trunc(drawnOffset - gap * 0.125);
  // The target is capped at 128 before the speed is added, and the speed is clamped only
  // afterwards. So a speed raised by Drag is applied at full size once before being held to ±8.
  target = bb::WrapAdd(std::min(target, kRestingScroll), speed);
  speed = std::clamp(speed, -kMaxScrollSpeed, kMaxScrollSpeed);
  // Truncating after taking off 0.9 lowers the speed by one per update: 8 becomes 7, 6 and so on,
  // and -8 becomes -7.
  if (speed > 0) speed = bb::Trunc(speed - 0.9);
  if (speed < 0) speed = bb::Trunc(speed + 0.9);
}

// Bars in the screen corners show where the overscan puts the picture's edge.
void DrawOverscanCorners(int w, int h) {
  bb_vorn_SetCol(255, 255, 255, 1);
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  bb_vorn_Rect(0, 0, 64, 24);
  bb_vorn_Rect(0, 0, 24, 64);
  bb_vorn_Rect(fw - 64, fh - 24, 64, 24);
  bb_vorn_Rect(fw - 24, fh - 64, 24, 64);
  bb_vorn_Rect(fw - 64, 0, 64, 24);
  bb_vorn_Rect(fw - 24, 0, 24, 64);
  bb_vorn_Rect(0, fh - 24, 64, 24);
  bb_vorn_Rect(0, fh - 64, 24, 64);
}

// Returns the number of rows.
int RunRows(int drawnOffset) {
  int row = 0;
  // Each row sits at drawnOffset + 116*row, using the count before the increment. With offset 128,
  // Back is at 128 and the next row at 244.
  const auto option = [&](int setting, int icon, const String& label, int max, int style) {
    const int activated = bb_vorn_Option(drawnOffset + kRowSpacing * row, setting, row, icon,
                                         label, 0, max, style);
    ++row;
    return activated == 1;
  };
  // Back and Fullscreen are bound to the scratch setting with max 0, so activating them leaves
  // that value at 0 and they act only as buttons.
  if (option(kSetScratch, 0, "Back", 0, 0)) {
    Close();
    Menu(kMenuOptSelected) = 0;
    bb_vorn_Save();
  }
  // The overscan row exists only on consoles, so every later row's index shifts by one there.
  if (bb_vorn_isConsole == 1) {
    option(kSetOverscan, 3, "Overscan", kSliderMax, 0);
    // Here row - 1 is the overscan row's own index.
    if (Menu(kMenuOptSelected) == row - 1) DrawOverscanCorners(bb_vorn_jscrw, bb_vorn_jscrh);
  }
  if (option(kSetScratch, 3, "Fullscreen [F11]", 0, 0)) bb_vorn_FullscreenFlip();
  option(kSetSfxVolume, 1, "SFX", kSliderMax, 0);
  option(kSetMusicVolume, 2, "Music", kSliderMax, 0);
  option(kSetInvertLeftY, 4, "Invert Y - Left Stick", kToggleMax, kWordsInverted);
  option(kSetInvertRightY, 5, "Invert Y - Right Stick", kToggleMax, kWordsInverted);
  option(kSetScreenshotMode, 3, "Screenshot Mode [F2]", kToggleMax, kWordsOffOn);
  // These globals are copied after their rows, so a change made this update takes effect at once.
  bb_vorn_VORN_ScreenshotMode = bb_vorn_VORN_Set[kSetScreenshotMode];
  option(kSetShowFramerate, 47, "Framerate [F1]", kToggleMax, kWordsOffOn);
  bb_vorn_VORN_DebugMode = bb_vorn_VORN_Set[kSetShowFramerate];
  return row;
}

void Drag() {
  int& pointer = Latch(kLatchOptPointer);
  // Drag scrolling starts only while the pointer is free or already dragging, so a press used by a
  // row or a slider never scrolls the list.
  if (bb_vorn_mdAll <= 0 || (pointer != kPointerFree && pointer != kPointerDragging)) return;
  pointer = kPointerDragging;
  int& speed = Menu(kMenuOptScrollSpeed);
  // Each update adds twice msy to the speed. Once the speed passes ±3, the list counts as scrolled
  // and stops following the selection.
  speed = bb::WrapAdd(speed, 2 * bb_vorn_msy);
  if (speed < -kDragThreshold || speed > kDragThreshold) Latch(kLatchOptScrolled) = 1;
}

void ReleaseLatches() {
  // Each latch clears only when both of its controls are up, so holding a control never repeats
  // its action.
  if (!Held(kCtlButton1) && !Held(kCtlButton2)) Latch(kLatchOptSelect) = 0;
  if (!Held(kCtlLeft) && !Held(kCtlRight)) Latch(kLatchOptAdjust) = 0;
  if (!Held(kCtlUp) && !Held(kCtlDown)) Latch(kLatchOptMove) = 0;
  if (bb_vorn_mdAll == 0) {
    Latch(kLatchOptPointer) = kPointerFree;
    Latch(kLatchOptToggleTap) = 0;
  }
}

void MoveSelection(int lastRow) {
  int& selected = Menu(kMenuOptSelected);
  const auto step = [&](int by) {
    selected += by;
    Latch(kLatchOptMove) = 1;
    bb_vorn_PlaySFX(kSoundMove);
    Latch(kLatchOptScrolled) = 0;
  };
  // Up is checked first and sets the latch, so holding both moves up only. The bounds keep the
  // selection in 0..lastRow.
  if (Held(kCtlUp) && Latch(kLatchOptMove) == 0 && selected > 0) step(-1);
  if (Held(kCtlDown) && Latch(kLatchOptMove) == 0 && selected < lastRow) step(1);
}

void LeaveByKeys() {
  if (!Held(kCtlButton3) && !Held(kCtlBack)) {
    Latch(kLatchLeave) = 0;
    return;
  }
  // The leave latch stops a held key from closing the screen until neither key is down.
  if (Latch(kLatchLeave) != 0) return;
  Close();
  Latch(kLatchOptScrolled) = 0;
  bb_vorn_Save();
}

// The padding pushes each word toward its own side of the centred text. Any other style or value
// gives an empty string.
String ToggleWord(int value, int style) {
  if (style == kWordsOffOn) {
    if (value == 0) return "Off   ";
    if (value == 1) return "    On";
  }
  if (style == kWordsInverted) {
    if (value == 1) return "Inverted   ";
    if (value == 0) return "   Standard";
  }
  return String();
}

// The selected row glides on screen unless the player is dragging the list.
void FollowSelection(int y, int h) {
  if (Latch(kLatchOptScrolled) != 0) return;
  int& target = Menu(kMenuOptScroll);
  if (y <= kFollowEdge) target += kFollowStep;
  if (y >= h - kFollowEdge) target -= kFollowStep;
}

// Panels cycle through ink colours 1 to 9 by row.
void DrawPanel(int y, int row, bool selected, int icon, const String& label) {
  const float cx = static_cast<float>(bb_vorn_jscrw / 2 - kPanelHalfWidth);
  const float fy = static_cast<float>(y);
  const int colour = row % 9 + 1;
  bb_vorn_Ink(colour, selected ? 1.25f : 0.6f);
  bb_vorn_Alpha(selected ? 0.75f : 0.5f);
  bb_vorn_Rect(cx, fy - 34, kPanelWidth, kPanelHeight);
  // The pointer over a panel selects it only while the pointer is free. Marking the pointer used
  // and setting the toggle-tap latch stops that same press from also flipping the row's toggle.
  if (bb_vorn_MouseIn(cx, fy - 34, kPanelWidth, kPanelHeight) == 1 &&
      Latch(kLatchOptPointer) == kPointerFree) {
    Latch(kLatchOptScrolled) = 0;
    if (!selected) {
      Menu(kMenuOptSelected) = row;
      Latch(kLatchOptPointer) = kPointerUsed;
      Latch(kLatchOptToggleTap) = 1;
      bb_vorn_PlaySFX(kSoundMove);
    }
  }
  bb_vorn_SetCol(0, 0, 0, 0.5f);
  bb_vorn_Rect(cx + 1, fy - 33, 66, 66);
  bb_vorn_SetCol(255, 255, 255, 1);
  bb_vorn_DrawImg(kOptionsSheet, cx + 33, fy, icon);
  bb_vorn_SetSize(0.5f);
  bb_vorn_Text(cx + 4, fy - 44, label, 0, 1);
  bb_vorn_SetSize(1);
}

// The widgets change the setting itself, so a volume is heard at its new level.
void Toggle(int& value, int y, int style, bool selected) {
  const float x = static_cast<float>(bb_vorn_jscrw / 2 + kWidgetOffsetX);
  const float fy = static_cast<float>(y);
  bb_vorn_Text(x, fy - 8, ToggleWord(value, style), 1, 1);
  if (!selected || bb_vorn_MouseIn_Centered(x, fy, 220, 62) != 1) return;
  const int pointer = Latch(kLatchOptPointer);
  if (Latch(kLatchOptToggleTap) != 0) return;
  if (pointer != kPointerFree && pointer != kPointerOnSlider) return;
  Latch(kLatchOptPointer) = kPointerUsed;
  Latch(kLatchOptToggleTap) = 1;
  // 1 - value flips 0 and 1.
  value = bb::WrapSub(1, value);
  bb_vorn_PlaySFX(kSoundMove);
}

// The dots rise to the right like a volume wedge; a finger sliding along the
// notches sets the value continuously.
void Slider(int& value, int y, bool selected) {
  const float fy = static_cast<float>(y);
  for (int i = 0; i < kNotches; ++i) {
    // With w = 800 the notches run from x = 312 to 532. Dot i is drawn 2*i pixels higher, so the
    // last dot sits 20 pixels above the first.
    const float x = static_cast<float>(bb_vorn_jscrw / 2 - kNotchStartOffset + kNotchSpacing * i);
    if (value == i) {
      bb_vorn_Text(x, fy + 2, "#", 1, 1);
    } else {
      bb_vorn_Text(x, fy + 2 - 2 * static_cast<float>(i), ".", 1, 1);
    }
    if (!selected || bb_vorn_MouseIn_Centered(x - 6, fy, 22, 46) != 1) continue;
    // The pointer is claimed even when the value does not change, which blocks dragging while a
    // finger rests on the notches.
    Latch(kLatchOptPointer) = kPointerOnSlider;
    if (value == i) continue;
    value = i;
    bb_vorn_PlaySFX(kSoundMove);
  }
}

void AdjustByKeys(int& value) {
  if (Latch(kLatchOptAdjust) != 0) return;
  // Left wins over right. The result is not bounded here; bb_vorn_Option clamps it right after.
  const int step = Held(kCtlLeft) ? -1 : Held(kCtlRight) ? 1 : 0;
  if (step == 0) return;
  Latch(kLatchOptAdjust) = 1;
  value = bb::WrapAdd(value, step);
  bb_vorn_PlaySFX(kSoundMove);
}

}  // namespace

int bb_vorn_Options() {
  vorn::OverlayBackdrop();
  // The offset is read before MoveList updates it, so the rows are drawn at last update's eased
  // position.
  const int drawnOffset = Menu(kMenuOptScrollSmooth);
  MoveList(drawnOffset);
  const int rows = RunRows(drawnOffset);
  // The end of the list may not rise above mid-screen.
  if (drawnOffset + kRowSpacing * rows < bb_vorn_jscrh / 2) Menu(kMenuOptScroll) += kEndPush;
  Drag();
  ReleaseLatches();
  MoveSelection(rows - 1);
  LeaveByKeys();
  return 0;
}

int bb_vorn_Option(int y, int setting, int row, int icon, const String& label, int min, int max,
                   int style) {
  // A bad setting index returns 0 without drawing, yet RunRows still counts the row.
  if (setting < 0 || setting >= static_cast<int>(bb_vorn_VORN_Set.size())) return 0;
  const int h = bb_vorn_jscrh;
  // Whether the row was selected when the update reached it: a first tap on
  // another row only selects that row.
  const bool selected = row == Menu(kMenuOptSelected);
  // Following runs before culling, so a selected row scrolled far off screen still pulls the list
  // back.
  if (selected) FollowSelection(y, h);
  if (y < -kCullMargin || y > h + kCullMargin) return 0;

  DrawPanel(y, row, selected, icon, label);
  int& value = bb_vorn_VORN_Set[static_cast<size_t>(setting)];
  // The widget is chosen by range alone: max 1 draws a toggle, max 10 a slider, and max 0 rows get
  // none.
  if (min == 0 && max == kToggleMax) Toggle(value, y, style, selected);
  if (min == 0 && max == kSliderMax) Slider(value, y, selected);
  if (selected) {
    AdjustByKeys(value);
    // The clamp range is [min(min, max), max]. A slider stepped to 11 becomes 10, and -1 becomes
    // 0.
    value = std::clamp(value, std::min(min, max), max);
    if (Latch(kLatchOptSelect) == 0 && (Held(kCtlButton1) || Held(kCtlButton2))) {
      // Pressing select jumps between the ends of the range: a slider at 4 goes to 0, and at 0
      // goes to 10.
      value = value == min ? max : min;
      bb_vorn_PlaySFX(kSoundSelect);
      bb_vorn_LockKeys();
      return 1;
    }
  }

  const float fy = static_cast<float>(y);
  const float tapWidth = static_cast<float>(bb_vorn_jscrw - 2 * kRowTapInset);
  // The tap strip spans the whole width less 64 pixels on each side and is as tall as the panel.
  if (bb_vorn_MouseIn(kRowTapInset, fy - 34, tapWidth, kPanelHeight) != 1) return 0;
  if (Latch(kLatchOptPointer) != kPointerFree) return 0;
  // A second tap on the selected "Back" row closes the screen.
  return selected && row == 0 ? 1 : 0;
}
