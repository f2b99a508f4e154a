/*
 * Drives each frame of the game. UpdateWorld counts updates, serves the function keys, eases the
 * clear colour, folds the mouse and touches into the touch slots and the pointer pad, then runs
 * the controls. Buffer adds particles and the debug line, then commits the draw list into the
 * replay buffer. RenderWorld sizes the virtual screen from the device and replays that buffer
 * entry by entry, applying each entry's stamped style. Because the three share only these global
 * arrays and counters, a commit must happen before a render can show new entries.
 */
#include "vorn.h"

#include <algorithm>
#include <cmath>

#include "app.h"
#include "input.h"

namespace {

constexpr int kKeyF1 = 112;
constexpr int kKeyF2 = 113;
constexpr int kKeyF4 = 115;
constexpr int kKeyF11 = 122;
constexpr float kClearEase = 0.0625f;
constexpr float kCameraEase = 0.125f;
constexpr float kPadReach = 64.0f;  // pointer travel for a full pad deflection
constexpr int kPadFollow = 8;       // how far the pad centre chases a pointer beyond reach
constexpr int kNone = -100;

float& Data(int index) { return bb_vorn_VORN_Data[static_cast<size_t>(index)]; }
float& Touch(int index) { return bb_vorn_VORN_Touch[static_cast<size_t>(index)]; }

void CountUpdate() {
  Data(kDataUpdatesTotal) += 1;
  Data(kDataUpdatesThisSecond) += 1;
  const int now = bb_app_Millisecs();
  // fabs also restarts the count if the clock jumps backwards by a second or more.
  if (std::fabs(static_cast<float>(now) - Data(kDataUpdateSecondStart)) >= 1000.0f) {
    Data(kDataUpdatesPerSecond) = Data(kDataUpdatesThisSecond);
    Data(kDataUpdatesThisSecond) = 0;
    Data(kDataUpdateSecondStart) = static_cast<float>(bb_app_Millisecs());
  }
}

void ServeFunctionKeys() {
  if (bb_input_KeyHit(kKeyF1)) {
    bb_vorn_VORN_DebugMode = 1 - bb_vorn_VORN_DebugMode;
    bb_vorn_VORN_Set[kSetShowFramerate] = bb_vorn_VORN_DebugMode;
  }
  if (bb_input_KeyHit(kKeyF2)) {
    bb_vorn_VORN_ScreenshotMode = 1 - bb_vorn_VORN_ScreenshotMode;
    bb_vorn_VORN_Set[kSetScreenshotMode] = bb_vorn_VORN_ScreenshotMode;
  }
  if (bb_input_KeyHit(kKeyF11)) bb_vorn_FullscreenFlip();
  // F4 calls bbError with an empty message.
  if (bb_input_KeyHit(kKeyF4)) bbError(String());
}

void EaseClearColour() {
  float* style = bb_vorn_VORN_DrawStyle.data();
  for (int k = 0; k < 3; ++k) {
    float& shown = style[kStyleClearRed + k];
    // Moves a sixteenth of the gap per update. For example, shown 0 with a target of 255 reaches
    // 15.9 after one update.
    shown = shown - (shown - style[kStyleTargetRed + k]) * kClearEase;
  }
}

// Mouse and touches into the touch slots; the first touch found down wins
// the pointer over the mouse.
void GatherTouches() {
  const float scale = bb_vorn_VORN_Scale;
  Touch(kTouchAnyDown) = bb_input_KeyDown(sys::input::kMouseLeft) ? 1.0f : 0.0f;
  Touch(kTouchPointerX) = bb_input_MouseX() / scale;
  Touch(kTouchPointerY) = bb_input_MouseY() / scale;
  Touch(kTouchDown) = 0;
  bool found = false;
  for (int k = 0; k < kTouchSlotCount; ++k) {
    const int base = k * kTouchStride;
    Touch(base + kTouchDown) = 0;
    if (!bb_input_KeyDown(sys::input::kTouchFirst + k)) continue;
    float x = kNone;
    float y = kNone;
    // On a console a touch still marks the pointer as down, but its slot is not flagged and the
    // pointer coordinates become -100.
    if (bb_vorn_isConsole != 1) {
      Touch(base + kTouchDown) = 1;
      x = bb_input_TouchX(k) / scale;
      y = bb_input_TouchY(k) / scale;
      Touch(base + kTouchX) = x;
      Touch(base + kTouchY) = y;
    } else {
      Touch(base + kTouchX) = kNone;
      Touch(base + kTouchY) = kNone;
    }
    if (!found) {
      found = true;
      Touch(kTouchAnyDown) = 1;
      Touch(kTouchPointerX) = x;
      Touch(kTouchPointerY) = y;
    }
  }
}

// One axis of the virtual pad: deflection from the centre, with the centre
// chasing a pointer that has gone past full deflection.
void PadAxis(int pointer, int& centre, float& deflection) {
  // For example, centre 100 and pointer 180 give 1.25, which is held at 1 while the centre moves
  // to 108. The centre keeps following until the gap is back within 64.
  deflection = static_cast<float>(pointer - centre) / kPadReach;
  if (deflection < -1) {
    deflection = -1;
    centre -= kPadFollow;
  } else if (deflection > 1) {
    deflection = 1;
    centre += kPadFollow;
  }
}

void UpdatePointerPad() {
  bb_vorn_mdAll = bb::Trunc(Touch(kTouchAnyDown));
  bb_vorn_mx = bb::Trunc(Touch(kTouchPointerX));
  bb_vorn_my = bb::Trunc(Touch(kTouchPointerY));
  if (bb_vorn_mdAll == 0) {
    // With nothing down, the last pointer and pad centre go back to -100 and the corner-pause
    // latch is released.
    bb_vorn_mwx = bb_vorn_mwy = kNone;
    bb_vorn_mPadcx = kNone;
    bb_vorn_mdis[0] = 0;
    return;
  }
  if (bb_vorn_mPadcx == kNone) {
    // The pad centres wherever the press begins.
    bb_vorn_mPadcx = bb_vorn_mx;
    bb_vorn_mPadcy = bb_vorn_my;
  }
  // A console touch gives a centre of -100, which this test excludes from pad movement.
  if (bb_vorn_mPadcx > kNone && bb_vorn_VORN_AllowMouseControl == 1) {
    PadAxis(bb_vorn_mx, bb_vorn_mPadcx, bb_vorn_mPadx);
    PadAxis(bb_vorn_my, bb_vorn_mPadcy, bb_vorn_mPady);
  }
  // The swipe delta needs a previous position, so the first update of a press leaves msx and msy
  // as they were.
  if (bb_vorn_mwx > kNone) {
    bb_vorn_msx = bb_vorn_mx - bb_vorn_mwx;
    bb_vorn_msy = bb_vorn_my - bb_vorn_mwy;
  }
  bb_vorn_mwx = bb_vorn_mx;
  bb_vorn_mwy = bb_vorn_my;
}

void ApplyVolumes() {
  const float music = vorn::MusicVolume();
  int& effects = bb_vorn_VORN_Set[kSetSfxVolume];
  // The effects setting is clamped in place, so an out-of-range stored value is corrected for
  // good.
  effects = std::clamp(effects, 0, 10);
  bb_audio_SetMusicVolume(music);
}

void DrawFrameRateLine() {
  const int u = bb::Trunc(Data(kDataUpdatesPerSecond));
  const int r = bb::Trunc(Data(kDataRendersPerSecond));
  const int s = bb::Trunc(Data(kDataEntriesDrawn));
  bb_vorn_ResetDraw();
  bb_vorn_SetSize(0.5f, 0.5f);
  // The style is reset before the font check, so the next update starts from defaults either way.
  if (bb_vorn_VORN_Font == 0) return;
  StringBuilder line;
  line.Append("Update ").AppendInt(u).Append(" - Render ").AppendInt(r).Append(" (");
  line.AppendInt(s).Append(" sprites)");
  bb_vorn_Text(16, static_cast<float>(bb_vorn_jscrh - 32), line.Build(), 0, 0);
}

void CountRender() {
  Data(kDataRendersTotal) += 1;
  Data(kDataRendersThisSecond) += 1;
  if (std::fabs(static_cast<float>(bb_app_Millisecs()) - Data(kDataRenderSecondStart)) >=
      1000.0f) {
    Data(kDataRendersPerSecond) = Data(kDataRendersThisSecond);
    Data(kDataRendersThisSecond) = 0;
    Data(kDataRenderSecondStart) = static_cast<float>(bb_app_Millisecs());
  }
}

// Sizes the virtual screen from the device; false for a window of no area
// (minimised), which keeps the last virtual size and draws nothing.
bool SizeVirtualScreen(int width, int height) {
  bb_vorn_RealW = bb_vorn_WRealW = width;
  bb_vorn_RealH = bb_vorn_WRealH = height;
  // The real size is recorded even for a zero-area window, so the options screen shows it.
  if (width <= 0 || height <= 0) return false;
  const float target = static_cast<float>(bb_vorn_VORN_TargetSize);
  // The long side becomes the target. With a target of 800, a 1280 × 720 device gives scale 1.6
  // and a virtual screen of 800 × 450.
  bb_vorn_VORN_Scale = std::max(static_cast<float>(width) / target,
                                static_cast<float>(height) / target);
  // In whole numbers: through the float scale, 1080 * 800 / 1920 comes out a
  // hair under 450 and truncates to 449.
  const long long longSide = std::max(width, height);
  bb_vorn_jscrw = static_cast<int>(width * static_cast<long long>(bb_vorn_VORN_TargetSize) / longSide);
  bb_vorn_jscrh = static_cast<int>(height * static_cast<long long>(bb_vorn_VORN_TargetSize) / longSide);
  return true;
}

void Clear(int width, int height) {
  const float* style = bb_vorn_VORN_DrawStyle.data();
  // While paused the clear is opaque black, whatever clear colour the game set.
  if (bb_vorn_VORN_Paused == 1) {
    bb_graphics_SetColor(0, 0, 0);
    bb_graphics_SetAlpha(1);
  } else {
    bb_graphics_SetColor(style[kStyleClearRed], style[kStyleClearGreen], style[kStyleClearBlue]);
    bb_graphics_SetAlpha(style[kStyleClearAlpha]);
  }
  // The clear rectangle extends 128 past every edge and is drawn before the overscan transform is
  // set.
  bb_graphics_DrawRect(-128, -128, static_cast<float>(width + 256),
                       static_cast<float>(height + 256));
}

void SetVirtualTransform(int width, int height) {
  const float o = static_cast<float>(bb_vorn_VORN_Set[kSetOverscan]);
  // Overscan shrinks the picture and shifts it. For example, o = 5 at scale 2 gives f ≈ 1.80 and
  // an offset of 50 across and 50 × height ÷ width down.
  const float f = bb_vorn_VORN_Scale * (1.0f - 2.0f * o / 101.0f);
  bb_graphics_SetMatrix(f, 0, 0, f, 0, 0);
  bb_graphics_Transform(1, 0, 0, 1, o * 10.0f,
                        o * 10.0f * static_cast<float>(height) / static_cast<float>(width));
  bb_graphics_SetBlend(0);
}

void DrawImageEntry(const float* e) {
  const int slot = bb::Floor(e[kDrawParam]);
  // Slots that hold no image, and frames outside the sheet, draw nothing.
  if (slot < 0 || slot >= kImageSlots) return;
  const c_Image* image = bb_vorn_VORN_Img[static_cast<size_t>(slot)].get();
  bb_graphics_DrawImage2(image, e[kDrawParam + 1], e[kDrawParam + 2], e[kDrawRot], e[kDrawSizeX],
                         e[kDrawSizeY], bb::Floor(e[kDrawParam + 3]));
}

void Replay() {
  const float* buffer = bb_vorn_VORN_Buffer.data();
  for (int i = 0; i < bb_vorn_Bufferup; ++i) {
    const float* e = buffer + static_cast<size_t>(i) * kDrawStride;
    const float* p = e + kDrawParam;
    // Alpha and colour come from the entry's stamped style, so the setters called during the
    // update take effect here.
    bb_graphics_SetAlpha(e[kDrawAlpha]);
    bb_graphics_SetColor(e[kDrawRed], e[kDrawGreen], e[kDrawBlue]);
    const float kind = e[kDrawKind];
    if (kind == kKindImage) {
      DrawImageEntry(e);
    } else if (kind == kKindRect) {
      bb_graphics_DrawRect(p[0], p[1], p[2], p[3]);
    } else if (kind == kKindOval) {
      bb_graphics_DrawOval(p[0], p[1], p[2], p[3]);
    } else if (kind == kKindTriangle) {
      bb_graphics_DrawPoly(p, 6);
    } else if (kind == kKindLine) {
      bb_graphics_DrawLine(p[0], p[1], p[2], p[3]);
    } else if (kind == kKindStyle) {
      // Style entries replace the whole matrix with the plain scale plus the entry's skew.
      bb_graphics_SetMatrix(bb_vorn_VORN_Scale, e[kDrawSkewY], e[kDrawSkewX], bb_vorn_VORN_Scale,
                            0, 0);
    } else if (kind == kKindBlend) {
      bb_graphics_SetBlend(0);
      // Blend resets to 0 first, so any first parameter other than 3 leaves blend 0.
      if (p[0] == 3) bb_graphics_SetBlend(1);
    }
  }
}

void EaseCamera() {
  // ScrollX and ScrollY hold this render's step. For example, scrx 100 with aimx 0 steps 12.5,
  // leaving 87.5.
  bb_vorn_VORN_ScrollX = (bb_vorn_scrx - bb_vorn_aimx) * kCameraEase;
  bb_vorn_VORN_ScrollY = (bb_vorn_scry - bb_vorn_aimy) * kCameraEase;
  bb_vorn_scrx -= bb_vorn_VORN_ScrollX;
  bb_vorn_scry -= bb_vorn_VORN_ScrollY;
}

}  // namespace

int bb_vorn_UpdateWorld() {
  CountUpdate();
  if (bb_vorn_VORN_GameMode != kModePlaying) {
    bb_vorn_VORN_Paused = 0;
    // Outside play the game is never paused, and the pause cursor starts on its first item.
    bb_vorn_VORN_MenuPos[kMenuPauseCursor] = 1;
  }
  ServeFunctionKeys();
  EaseClearColour();
  GatherTouches();
  UpdatePointerPad();
  bb_vorn_DoControls();
  ApplyVolumes();
  return 0;
}

int bb_vorn_Buffer() {
  bb_vorn_DoParticles();
  if (bb_vorn_VORN_DebugMode == 1) DrawFrameRateLine();
  const int n = bb_vorn_Sprtup;
  // Below the minimum, nothing is committed: the entries keep piling up and render replays the
  // previous list.
  if (n >= kCommitMinimum) {
    // Copying lets the next update refill the draw list while render reads a stable buffer.
    std::copy_n(bb_vorn_VORN_Draw.begin(), static_cast<size_t>(n) * kDrawStride,
                bb_vorn_VORN_Buffer.begin());
    bb_vorn_Bufferup = n;
    bb_vorn_Sprtup = 0;
  }
  return 0;
}

int bb_vorn_RenderWorld() {
  bb_vorn_VORN_Orientation = bb_vorn_jscrh > bb_vorn_jscrw ? 1 : 0;
  for (int slot = 0; slot < 100; ++slot) {
    int& frames = bb_vorn_VORN_ImgD[static_cast<size_t>(slot)];
    // Every slot gets at least one frame, so the remainders in DrawImg and the backdrop never
    // divide by zero.
    if (frames < 1) frames = 1;
  }
  if (bb_vorn_Bufferup > kReplayCap) bb_vorn_Bufferup = kReplayCap;
  CountRender();

  const int width = bb_app_DeviceWidth();
  const int height = bb_app_DeviceHeight();
  // For a minimised window nothing is drawn, but the style reset, entry count and camera easing
  // below still run.
  if (SizeVirtualScreen(width, height)) {
    bb_graphics_SetVirtualScale(bb_vorn_VORN_Scale);
    Clear(width, height);
    SetVirtualTransform(width, height);
    Replay();
  }

  // Restores the default style for the next update's drawing.
  bb_vorn_ResetDraw();
  Data(kDataEntriesDrawn) = static_cast<float>(bb_vorn_Bufferup);
  EaseCamera();
  return 0;
}

int bb_vorn_FullscreenFlip() {
  bb_vorn_VORN_Fullscreen = 1 - bb_vorn_VORN_Fullscreen;
  if (bb_vorn_VORN_Fullscreen == 1) {
    // Fullscreen uses the desktop's resolution; leaving it returns to a 640 × 480 window.
    const c_DisplayMode desktop = bb_app_DesktopMode();
    bb_app_SetDeviceWindow(desktop.width, desktop.height, 1);
    bb_app_ValidateDeviceWindow(false);
  } else {
    bb_app_SetDeviceWindow(640, 480, 6);
    bb_app_ValidateDeviceWindow(false);
  }
  return 0;
}
