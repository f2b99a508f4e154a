// The loading screen: each update loads at most one asset group and unpacks
// five world rows into the grid, under a logo whose tiles drop into place.
#include "loading.h"

#include <algorithm>
#include <iterator>

#include "brondel.h"
#include "cmap.h"
#include "vorn.h"

namespace {

// Stage 208 loads the last sound; the call after it ends loading.
constexpr int kLastStage = 208;
constexpr int kFontStage = 1;
constexpr int kFontSlot = 99;
const char* const kFontName = "bandwidth";
constexpr int kJingleStage = 5;
constexpr int kJingleSound = 96;
constexpr int kNoImage = 0;
constexpr int kNoSound = -1;

struct StageLoad {
  int stage;
  int image;  // slot, or kNoImage
  const char* name;
  int width;
  int height;
  int frames;
  int sound;  // or kNoSound
};

// Sound 96 is loaded twice and sound 9 never: the game has always loaded them so.
constexpr StageLoad kStageLoads[] = {
    {1, kNoImage, nullptr, 0, 0, 0, 96},
    {2, 95, "VORNLogo", 32, 32, 1024, 96},
    {30, 96, "VORNLogo", 1024, 1024, 1, 98},
    {184, 70, "part-shapefull", 32, 32, 16, 99},
    {185, 71, "parts_shape", 32, 32, 16, 99},
    {186, 72, "parts_smoke", 32, 32, 16, 99},
    {187, 73, "parts_cluster", 32, 32, 16, 99},
    {188, 74, "parts_stars", 32, 32, 16, kNoSound},
    {189, 80, "Buttons", 64, 64, 16, kNoSound},
    {190, 90, "icons", 128, 128, 16, kNoSound},
    {191, 91, "circle", 256, 256, 4, kNoSound},
    {192, 69, "logo", 1024, 512, 1, kNoSound},
    {193, 68, "menu", 1024, 1024, 4, kNoSound},
    {194, 81, "options", 68, 68, 49, kNoSound},
    {195, 82, "scoreboard", 256, 256, 1, kNoSound},
    {196, 1, "gfx", 36, 36, 49, kNoSound},
    {197, 5, "tiles", 36, 36, 49, kNoSound},
    {198, 6, "tiles2", 36, 36, 49, kNoSound},
    {199, 2, "nme", 36, 36, 49, kNoSound},
    {200, kNoImage, nullptr, 0, 0, 0, 2},
    {201, kNoImage, nullptr, 0, 0, 0, 3},
    {202, kNoImage, nullptr, 0, 0, 0, 4},
    {203, kNoImage, nullptr, 0, 0, 0, 5},
    {204, kNoImage, nullptr, 0, 0, 0, 6},
    {205, kNoImage, nullptr, 0, 0, 0, 7},
    {206, kNoImage, nullptr, 0, 0, 0, 8},
    {207, kNoImage, nullptr, 0, 0, 0, 10},
    {208, kNoImage, nullptr, 0, 0, 0, 11},
};

// Stages 1..207 look for five rows each; the last rows exist at stage 205.
constexpr int kRowsPerStage = 5;
constexpr unsigned kRowStages = 207;
constexpr int kCharacterOffset = 64;
constexpr char16_t kBlankCell = u'@';

constexpr int kTitleSlideHidden = -64;

// The backdrop, and the logo: 32 x 32 tiles of 16 pixels at half size.
constexpr float kSandRed = 180;
constexpr float kSandGreen = 160;
constexpr float kSandBlue = 120;
constexpr float kBackdropMargin = 128;
constexpr int kFirstLogoStage = 3;
constexpr int kLogoSlot = 95;
constexpr int kLogoTiles = 32;
constexpr float kLogoTileScale = 0.5f;
constexpr float kLogoTileStep = 15.99f;
constexpr float kLogoHalfSize = 239.85f;
// A tile falls until the stage passes its landing time on this clock: the
// bottom rows land first, and each column a little after the one to its left.
constexpr float kDropClock = 30;
constexpr float kDropRowDelay = 0.25f;
constexpr float kDropColumnLead = 0.3f;
constexpr float kDropScale = 5;

constexpr int kPercentStages = 210;
constexpr int kCaptionRise = 96;
constexpr int kWaitRise = 32;

void LoadStageAssets(int stage) {
  if (stage == kFontStage) {
    bb_vorn_VORN_Set[kSetLoaded] = 1;
    bb_vorn_LoadFont(kFontSlot, kFontName);
  }
  const auto load = std::find_if(std::begin(kStageLoads), std::end(kStageLoads),
                                 [stage](const StageLoad& l) { return l.stage == stage; });
  if (load != std::end(kStageLoads)) {
    if (load->image != kNoImage)
      bb_vorn_LoadImg(load->image, load->name, load->width, load->height, load->frames);
    if (load->sound != kNoSound) bb_vorn_LoadSFX(load->sound);
  }
  if (stage == kJingleStage) bb_vorn_PlaySFX(kJingleSound);
}

void DecodeRows(int stage) {
  const int first = bb::WrapSub(stage, 1);
  if (static_cast<unsigned>(first) >= kRowStages) return;
  for (int k = 0; k < kRowsPerStage; ++k) {
    const int row = first * kRowsPerStage + k;
    if (row >= kWorldSize) return;
    bb_cmap_GetCmp(row);
    bb_Brondel_dcmpa = bb_vorn_Uncrunch(bb_cmap_cmpa);
    bb_Brondel_dcmpb = bb_vorn_Uncrunch(bb_cmap_cmpb);
    loading::StoreRow(row, bb_Brondel_dcmpa, bb_Brondel_dcmpb);
  }
}

void DrawBackdrop() {
  bb_vorn_ResetDraw();
  bb_vorn_SetCol(kSandRed, kSandGreen, kSandBlue, 1.0f);
  bb_vorn_Rect(-kBackdropMargin, -kBackdropMargin,
               static_cast<float>(bb_vorn_jscrw) + 2 * kBackdropMargin,
               static_cast<float>(bb_vorn_jscrh) + 2 * kBackdropMargin);
  bb_vorn_ResetDraw();
}

float TileDrop(int stage, int column, int row) {
  const float f = kDropClock -
                  (static_cast<float>(row) - kDropColumnLead * static_cast<float>(column)) *
                      kDropRowDelay -
                  static_cast<float>(stage);
  return f >= 0 ? kDropScale * f * f : 0.0f;
}

// The tiles go straight into the display list; past its cap the rest are dropped.
void DrawFallingLogo(int stage) {
  bb_vorn_SetSize(kLogoTileScale, kLogoTileScale);
  const float left = static_cast<float>(bb_vorn_jscrw / 2) - kLogoHalfSize;
  const float top = static_cast<float>(bb_vorn_jscrh / 2) - kLogoHalfSize;
  const int frames = bb_vorn_VORN_ImgD[kLogoSlot];
  for (int j = 0; j < kLogoTiles; ++j) {
    for (int i = 0; i < kLogoTiles; ++i) {
      float* entry = vorn::AppendEntry(kKindImage);
      if (entry == nullptr) return;
      entry[kDrawParam] = kLogoSlot;
      entry[kDrawParam + 1] = static_cast<float>(j) * kLogoTileStep + left;
      entry[kDrawParam + 2] =
          static_cast<float>(i) * kLogoTileStep + top - TileDrop(stage, j, i);
      entry[kDrawParam + 3] = static_cast<float>(bb::Mod(j + kLogoTiles * i, frames));
    }
  }
}

void DrawCaption(int stage) {
  if (bb_vorn_VORN_Font == 0) return;
  const float middle = static_cast<float>(bb_vorn_jscrw / 2);
  const String percent = String::FromInt(stage * 100 / kPercentStages);
  bb_vorn_Text(middle, static_cast<float>(bb_vorn_jscrh - kCaptionRise),
               String("Loading World ") + percent + "%", 1, 1);
  bb_vorn_Text(middle, static_cast<float>(bb_vorn_jscrh - kWaitRise), "Please Wait", 1, 1);
}

void DrawLoadingScreen(int stage) {
  DrawBackdrop();
  if (stage >= kFirstLogoStage) {
    DrawFallingLogo(stage);
    bb_vorn_ResetDraw();
  }
  DrawCaption(stage);
}

}  // namespace

namespace loading {

namespace {

void StoreLayer(const String& text, int row, int layer) {
  const std::u16string& units = text.Units();
  const size_t length = std::min(units.size(), static_cast<size_t>(kWorldSize));
  float* cell = bb_vorn_grid.data() + static_cast<size_t>(row) * kWorldSize * kGridLayers +
                static_cast<size_t>(layer);
  for (size_t i = 0; i < static_cast<size_t>(kWorldSize); ++i, cell += kGridLayers) {
    const char16_t unit = i < length ? units[i] : kBlankCell;
    *cell = static_cast<float>(static_cast<int>(unit) - kCharacterOffset);
  }
}

}  // namespace

void StoreRow(int row, const String& site, const String& height) {
  if (static_cast<unsigned>(row) >= static_cast<unsigned>(kWorldSize)) return;
  StoreLayer(site, row, kLayerSite);
  vorn::ListCastlesInRow(row);
  StoreLayer(height, row, kLayerHeight);
}

}  // namespace loading

int c_MyGame::p_LoadScreen() {
  const int stage = bb_vorn_VORN_Loader;
  if (stage > kLastStage) {
    bb_vorn_VORN_Loader = 0;
  } else {
    LoadStageAssets(stage);
    DecodeRows(stage);
  }
  if (bb_vorn_VORN_Loader > 0) {
    bb_vorn_VORN_Loader += 1;
    bb_vorn_VORN_MenuPos[kMenuTitleSlide] = kTitleSlideHidden;
  }
  // The last call shows 0 per cent; the title menu draws over it in the same update.
  DrawLoadingScreen(bb_vorn_VORN_Loader);
  return 0;
}
