/*
 * Draws bitmap-font text. MeasureWidth sizes the text for alignment, then bb_vorn_Text walks a pen
 * through it glyph by glyph along the style's rotation, queuing one image per visible glyph. A
 * backslash followed by n starts a new line, and code 172 followed by a letter draws a button
 * picture chosen by the input device. LoadFont loads a sheet of 128 glyph frames and makes it the
 * current font.
 */
#include "vorn.h"

#include "degrees.h"

namespace {

using vorn::CosDeg;
using vorn::SinDeg;

constexpr int kFirstCode = 32;  // glyph frame = code - 32
constexpr int kLastKerned = 141;
constexpr int kFontFrames = 128;
constexpr int kGlyphSize = 64;
constexpr int kFixedWidthFont = 65;

// A button picture is written as code 172 followed by a letter.
constexpr int kButtonCode = 172;
constexpr int kBackslash = 92;
constexpr int kLetterN = 110;

// The width pass and the pen disagree on purpose for button pictures (30
// measured, 56 advanced) and for the fixed-width font (64 measured, 60 drawn).
constexpr float kButtonMeasure = 30;
constexpr float kFixedMeasure = 64;
constexpr int kButtonKern = 28;
constexpr int kFixedKern = 32;
constexpr int kBaseAdvance = 28;
constexpr float kLineHeight = 44;
constexpr float kRiseStep = 21;  // the along-line y step is 7 short of the x step
constexpr float kCullMargin = 128;

// Joypad pictures flash to their blink frame for 200 ms of every 500.
constexpr int kBlinkPeriod = 500;
constexpr int kBlinkShown = 200;
constexpr int kKeyboardPictureOffset = 16;
constexpr int kNoBlink = -1;

constexpr int kKeyboard = 0;
constexpr int kJoypad = 1;

struct ButtonPicture {
  char letter;
  int frame;
  int blink;
};
// Letters missing from this table use their own code as the frame. Blink is the frame joypads
// flash to.
constexpr ButtonPicture kButtonPictures[] = {
    {'J', 96, 109},  {'K', 97, 109},  {'L', 98, 109},  {'I', 99, 109},  {'U', 100, 110},
    {'O', 101, 110}, {'Q', 102, kNoBlink}, {'E', 103, kNoBlink}, {'F', 104, kNoBlink},
    {'W', 105, 104}, {'S', 106, 104}, {'A', 107, 104}, {'D', 108, 104},
};

// Codes outside 32..141 get no advance, so they add nothing to the measured width.
int Kern(int code) {
  if (code < kFirstCode || code > kLastKerned) return 0;
  return bb_vorn_VORN_FontKern[static_cast<size_t>(code - kFirstCode)];
}

// The frame shown for button letter d, by the device the player is guessed to use.
int ButtonFrame(int letter) {
  int frame = letter;
  int blink = kNoBlink;
  for (const ButtonPicture& picture : kButtonPictures) {
    if (picture.letter != letter) continue;
    frame = picture.frame;
    blink = picture.blink;
  }
  // With 'W', a keyboard gets frame 121, and a joypad gets 104 during the first 200 ms of each 500
  // and 105 otherwise. Any other device value gets the plain frame.
  const bool blinkPhase = bb::Mod(bb_app_Millisecs(), kBlinkPeriod) < kBlinkShown;
  if (bb_vorn_KeyPadMouse == kJoypad && blinkPhase && blink != kNoBlink) return blink;
  if (bb_vorn_KeyPadMouse == kKeyboard) return frame + kKeyboardPictureOffset;
  return frame;
}

// The text's width at the style's sizeX; the appended space is not measured.
int MeasureWidth(const String& text, bool fixedWidth, float sizeX) {
  int width = 0;
  for (int i = 0; i < text.Length(); ++i) {
    const int code = text.At(i);
    float advance = fixedWidth ? kFixedMeasure : static_cast<float>(Kern(code));
    if (code == kButtonCode) {
      advance = kButtonMeasure;
      // Skips the letter after 172, so it is not measured as a glyph of its own.
      ++i;
    }
    // Truncating after each glyph lets the rounding add up: two advances of 35 at sizeX 0.5 give
    // 17, then 34, not 35.
    width = bb::Trunc(static_cast<float>(width) + advance * sizeX);
  }
  return width;
}

bool InsideCullingBox(float x, float y) {
  // The overscan widens the margin so that glyphs partly off screen are still queued.
  const float margin = kCullMargin + static_cast<float>(bb_vorn_overscan);
  return x > -margin && y > -margin && x < static_cast<float>(bb_vorn_jscrw) + margin &&
         y < static_cast<float>(bb_vorn_jscrh) + margin;
}

struct Pen {
  float x, y;
};

}  // namespace

int bb_vorn_Text(float x, float y, const String& text, float ax, float ay, float wavePhase,
                 float waveAmp) {
  const int font = bb_vorn_VORN_Font;
  if (font == 0) return 0;
  const float* style = bb_vorn_VORN_DrawStyle.data();
  const float sizeX = style[kDrawSizeX];
  const float sizeY = style[kDrawSizeY];
  // The rotation is cut to whole degrees.
  const float rot = static_cast<float>(bb::Trunc(style[kDrawRot]));
  const bool fixedWidth = font == kFixedWidthFont;

  // The text is laid out with one space appended, which the pen walks over.
  const int length = text.Length();
  auto at = [&](int i) { return i == length ? ' ' : text.At(i); };

  const float width = static_cast<float>(MeasureWidth(text, fixedWidth, sizeX));
  // At rot 0, x moves left by width times ax over 2: width 200 with ax 2 starts at x - 200, so the
  // text ends at x. With ay 1 there is no vertical shift.
  const Pen start{
      x + SinDeg(-90 - rot) * width * ax / 2 + SinDeg(-rot) * kLineHeight * sizeX * (ay - 1) / 2,
      y - CosDeg(-90 - rot) * width * ax / 2 - CosDeg(-rot) * kLineHeight * sizeY * (ay - 1) / 2};
  Pen pen = start;
  int lines = 0;

  int i = 0;
  while (i <= length) {
    const int code = at(i);
    // The table advance minus the base 28 is stored here, and the pen adds the 28 back.
    // Fixed-width glyphs step 32 + 28 = 60, and button pictures step 28 + 28 = 56.
    int kern = (code >= kFirstCode && code <= kLastKerned) ? Kern(code) - kBaseAdvance : 0;
    if (fixedWidth) kern = kFixedKern;
    int frame = code - kFirstCode;
    if (code == kButtonCode) {
      ++i;
      frame = ButtonFrame(at(i));
      kern = kButtonKern;
    }
    // Each new line places the pen from the start point, so the line count sets its offset and the
    // two characters are passed over undrawn.
    if (at(i) == kBackslash && at(i + 1) == kLetterN) {
      ++lines;
      const float line = static_cast<float>(lines);
      const float k = static_cast<float>(kern);
      pen.x = start.x + line * (k + kBaseAdvance) * sizeY * SinDeg(180 - rot) +
              (k + kLineHeight) * sizeX * SinDeg(90 - rot);
      pen.y = start.y - line * (k + kLineHeight) * sizeY * CosDeg(180 - rot);
      i += 2;
      continue;
    }
    // Frame 0 (the space) is never queued.
    if (frame >= 1 && frame < kFontFrames && InsideCullingBox(pen.x, pen.y)) {
      float drawnY = pen.y;
      // The wave lifts each glyph by the sine of its pen x, so neighbouring glyphs sit at
      // different heights.
      if (waveAmp > 0) drawnY += SinDeg(pen.x * 0.5f + wavePhase) * waveAmp;
      bb_vorn_DrawImg(font, pen.x, drawnY, frame);
    }
    if (code != 0) {
      const float k = static_cast<float>(kern);
      pen.x += SinDeg(90 - rot) * (k + kBaseAdvance) * sizeX;
      pen.y -= CosDeg(90 - rot) * (k + kRiseStep) * sizeX;
    }
    ++i;
  }
  return bb::Trunc(pen.x);
}

int bb_vorn_Text(float x, float y, const String& text, float ax, float ay) {
  return bb_vorn_Text(x, y, text, ax, ay, 0, 0);
}

int bb_vorn_LoadFont(int slot, const String& name) {
  if (slot < 0 || slot >= kImageSlots) return 0;
  const size_t s = static_cast<size_t>(slot);
  bb_vorn_VORN_Img[s] = bb_graphics_LoadImage2(vorn::ImagePath(slot, name), kGlyphSize,
                                                kGlyphSize, kFontFrames, kImageMidHandle);
  // Records the frame count for the slot, and the font becomes current for every later call to
  // Text.
  bb_vorn_VORN_ImgD[s] = kFontFrames;
  bb_vorn_VORN_Font = slot;
  return 0;
}
