#include "vorn.h"

#include <algorithm>
#include <cmath>

#include "app.h"

namespace {

constexpr int kRowStrings = 5;
constexpr int kTableStrings = 1024;

// Who made what. Every image, sound and tune is made by the game's own
// build-time programs; a role nobody holds says so.
const char* const kAuthor = "Brondel team";
const char* const kLanguage = "C++";
const char* const kLanguageSite = "isocpp.org";
const char* const kLanguageCreator = "Bjarne Stroustrup";
const char* const kTypeface = "Pixel letters";
const char* const kSoundMaker = "brondel_make_sounds";
// Envelopes, fades and levels of the effects are set in the generators' synth kit.
const char* const kSoundTweaker = "brondel_asset_kit";
const char* const kMusicMaker = "brondel_make_music";
const char* const kNobody = "nobody";

// The show: each row takes 360 ticks, from -89 to 270.
constexpr int kTickLast = 270;
constexpr int kTicksPerRow = 360;
constexpr int kFastForward = 5;
constexpr float kDegToRad = 0.017453292f;

constexpr float kAuthorBlockX = 96;
constexpr int kIconsSheet = 90;
constexpr int kCircleSheet = 91;
constexpr int kGameEmblem = 10;
constexpr int kToolEmblem = 9;
constexpr int kSoundSelect = 99;
constexpr int kComingHeadings = 17;

bool Held(int slot) { return bb_vorn_PlayKey(slot, kPlayerAny) != 0; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Millisecs() { return static_cast<float>(bb_app_Millisecs()); }

const String& Cred(int index) { return bb_vorn_VORN_Cred[static_cast<size_t>(index)]; }

void AdvanceShow() {
  const bool fast = Held(kCtlUp) || Held(kCtlLeft) || Held(kCtlRight) || Held(kCtlDown);
  bb_vorn_VORN_CredTickA += fast ? kFastForward : 1;
  if (bb_vorn_VORN_CredTickA > kTickLast) {
    bb_vorn_VORN_CredTickA -= kTicksPerRow;
    bb_vorn_VORN_CredTickB += kRowStrings;
  }
  // The blank row added last is never shown in the middle.
  if (bb_vorn_VORN_CredTickB >= bb_vorn_VORN_Creds - kRowStrings) bb_vorn_VORN_CredTickB = 0;
}

// Any button or tap leaves, once everything held when the screen opened was let go.
void Leave() {
  const bool pressed = Held(kCtlButton1) || Held(kCtlButton2) || Held(kCtlButton3) ||
                       Held(kCtlBack) || bb_vorn_mdAll != 0;
  int& latch = bb_vorn_kdis[kLatchLeave];
  if (!pressed) {
    latch = 0;
    return;
  }
  if (latch != 0) return;
  bb_vorn_LockKeys();
  bb_vorn_VORN_OptCred = kOverlayNone;
  bb_vorn_PlaySFX(kSoundSelect);
}

void DrawCorners(float w, float h) {
  bb_vorn_ResetDraw();
  bb_vorn_SetSize(0.5f);
  bb_vorn_Text(kAuthorBlockX, 24, "A Game by", 1, 1);
  bb_vorn_Text(kAuthorBlockX, 52, kAuthor, 1, 1);
  bb_vorn_Text(kAuthorBlockX, 80, "for", 1, 1);
  bb_vorn_SetSize(1);
  bb_vorn_DrawImg(kIconsSheet, kAuthorBlockX, 128, kGameEmblem);

  bb_vorn_SetSize(0.5f);
  bb_vorn_Text(w - 96, h - 128, "Created using", 1, 1);
  bb_vorn_SetSize(1);
  bb_vorn_DrawImg(kIconsSheet, w - 96, h - 80, kToolEmblem);
  bb_vorn_SetSize(0.5f);
  bb_vorn_Text(w - 96, h - 32, kLanguageSite, 1, 1);
}

struct Circle {
  float open;  // added to sin(tick) * 10: the circles open one after another
  float size;
  float red, green, blue, alpha;
  int frame;
};

// The circles open one after another as a row starts and close in reverse.
void DrawCircles(float cx, float cy, float s) {
  const float t = Millisecs();
  const Circle circles[] = {
      {9.0f, 1.9f, 255, 255, 255, 0.1f, 3},
      {8.5f, 1.7f, 255, 255, 0, 0.4f, 1},
      {8.0f, 1.5f, 255, 128, 0, 0.4f, 0},
      {7.5f, 1.3f, 0, 128, 255, 0.4f, 2},
  };
  const float rotations[] = {0, t / 22.0f, t / 11.5f, -t / 15.0f};
  for (int i = 0; i < 4; ++i) {
    const Circle& c = circles[i];
    const float k = Clamp01(s * 10 + c.open);
    // The third circle turns over like a coin.
    const float flip = i == 2 ? std::sin(t / 27.5f * kDegToRad) : 1.0f;
    bb_vorn_SetSize(c.size * k * flip, c.size * k);
    bb_vorn_SetCol(c.red, c.green, c.blue, c.alpha);
    bb_vorn_SetRot(rotations[i]);
    bb_vorn_DrawImg(kCircleSheet, cx, cy, c.frame);
  }
}

void DrawRow(int first, float cx, float cy, float s) {
  const float k = Clamp01(s * 10 + 6);
  bb_vorn_ResetDraw();
  bb_vorn_SetSize(0.75f * k);
  for (int line = 0; line < kRowStrings; ++line) {
    const int index = first + line;
    if (index < 0 || index >= kTableStrings) continue;
    const float offset = static_cast<float>(32 * (line - 2)) * k;
    bb_vorn_Text(cx, cy + offset, Cred(index), 1, 1);
  }
}

// The headings of the coming rows fade down the bottom-left corner.
void DrawComingHeadings(int first, float h) {
  const int strings = bb_vorn_VORN_Creds;
  if (strings <= 0) return;
  bb_vorn_ResetDraw();
  bb_vorn_SetSize(0.25f);
  for (int n = 0; n < kComingHeadings; ++n) {
    bb_vorn_Alpha(Clamp01(static_cast<float>(16 - n) * 0.05f));
    const int index = bb::Mod(first + kRowStrings * n, strings);
    bb_vorn_Text(8, h - 192 + 12 * static_cast<float>(n), Cred(index), 0, 1);
  }
}

void DrawPlaysAndWindow(float w) {
  bb_vorn_ResetDraw();
  bb_vorn_SetSize(0.5f);
  bb_vorn_Text(w - 4, 4, String("Plays : ") + String::FromInt(bb_vorn_VORN_Set[kSetPlayCount]), 2,
               0);
  bb_vorn_Text(w - 4, 26,
               String::FromInt(bb_vorn_RealW) + String(":") + String::FromInt(bb_vorn_RealH), 2,
               0);
}

}  // namespace

int bb_vorn_AddCredit(const String& heading, const String& line1, const String& line2,
                      const String& line3, const String& line4) {
  const int first = bb_vorn_VORN_Creds;
  // A row that does not fit is dropped.
  if (first < 0 || first > kTableStrings - kRowStrings) return 0;
  const String* lines[] = {&heading, &line1, &line2, &line3, &line4};
  for (int i = 0; i < kRowStrings; ++i) bb_vorn_VORN_Cred[static_cast<size_t>(first + i)] = *lines[i];
  bb_vorn_VORN_Creds = first + kRowStrings;
  return 0;
}

int bb_vorn_DefaultCredits() {
  const String language = kLanguage;
  // Addresses we do not have are left blank.
  bb_vorn_AddCredit("A game by", "", kAuthor, "", "");
  bb_vorn_AddCredit("Developed", "using", language, kLanguageSite, "\\o/yeay\\o/");
  bb_vorn_AddCredit("Many thanks to", "", kLanguageCreator, "for the wonderful",
                    language + String(" language"));
  bb_vorn_AddCredit("Graphics", "", "Mostly by", kAuthor, "");
  bb_vorn_AddCredit("Font", "", kTypeface, "by", kAuthor);
  bb_vorn_AddCredit("Audio", "Sound Effects", "created with", kSoundMaker, "");
  bb_vorn_AddCredit("Sound Effects", "tweaked with", kSoundTweaker, "", "");
  bb_vorn_AddCredit("Music", "Created with", kMusicMaker, "", "on iOS");
  // No crowd-funding ran: nobody to list, and the campaign to join is the game's own.
  bb_vorn_AddCredit("Supporters", "", "nobody yet", "", "");
  bb_vorn_AddCredit("Brondel", "", "Join the Campaign", "", "");
  bb_vorn_AddCredit("Special Hello", "to", "you", "the player", "Thanks for Playing!");
  // The community of the library that opens our window and reads the pads.
  bb_vorn_AddCredit("Hello to", "everyone at", "glfw.org", "", "Thanks for sticking around!");
  // The game tests no lines against each other, so nobody helped with it.
  bb_vorn_AddCredit("Thanks to", kNobody, String("and ") + kNobody, "for help with", "Line Collision");
  return 0;
}

int bb_vorn_Credits() {
  const float w = static_cast<float>(bb_vorn_jscrw);
  const float h = static_cast<float>(bb_vorn_jscrh);
  const float cx = static_cast<float>(bb_vorn_jscrw / 2);
  const float cy = static_cast<float>(bb_vorn_jscrh / 2);

  AdvanceShow();
  const int first = bb_vorn_VORN_CredTickB;
  vorn::OverlayBackdrop();
  Leave();
  DrawCorners(w, h);
  const float s = std::sin(static_cast<float>(bb_vorn_VORN_CredTickA) * kDegToRad);
  DrawCircles(cx, cy, s);
  DrawRow(first, cx, cy, s);
  DrawComingHeadings(first, h);
  DrawPlaysAndWindow(w);
  return 0;
}
