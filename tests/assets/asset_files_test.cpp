// Loads every generated data file through the framework's own loaders and
// checks what the game relies on: sheet sizes and frame counts, ink in every
// frame the game draws, the font's blank space and narrow glyphs, grey art
// where the game tints, effects that are short and audible, and tunes that
// loop without a click. Last, it regenerates everything to prove the files
// come out byte for byte the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "loaded_sheet.h"
#include "pcm.h"
#include "sheet_frames.h"

namespace {

namespace fs = std::filesystem;

using assets::kData;
using assets::LoadedSheet;

std::vector<int> Range(int first, int last) {
  std::vector<int> frames;
  for (int f = first; f <= last; ++f) frames.push_back(f);
  return frames;
}

struct SheetCase {
  const char* path;
  sheet::Layout layout;
  std::vector<int> drawn;
};

std::vector<int> HeroFrames() {
  std::vector<int> frames = {sheet::kHeroStand, sheet::kShot};
  for (int i = 0; i < sheet::kHeroWalkFrames; ++i) {
    frames.push_back(sheet::kHeroWalkRightFirst + i);
    frames.push_back(sheet::kHeroWalkLeftFirst + i);
  }
  const size_t onLand = frames.size();
  for (size_t i = 0; i < onLand; ++i)
    if (frames[i] != sheet::kShot) frames.push_back(frames[i] + sheet::kSwimOffset);
  for (int kind = sheet::kPickupFirstKind; kind <= sheet::kPickupLastKind; ++kind)
    frames.push_back(sheet::PickupFrame(kind));
  return frames;
}

std::vector<int> EnemyFrames() {
  std::vector<int> frames;
  for (int kind = 1; kind <= sheet::kEnemyKinds; ++kind)
    for (int anim = 0; anim < sheet::kEnemyAnimFrames; ++anim) frames.push_back(sheet::EnemyFrame(kind, anim));
  return frames;
}

// Every frame the overworld can ask for, found through the same functions
// the game calls, over a few seconds of the clock.
std::vector<int> OverworldFrames() {
  std::vector<int> frames;
  for (int height = -20; height <= 30; ++height) frames.push_back(sheet::GroundFrame(height));
  frames.push_back(sheet::PathFrame(sheet::kSitePlaza));
  frames.push_back(sheet::PathFrame(sheet::kSitePath));
  for (int mask = 1; mask <= sheet::kEdgeAllSides; ++mask) frames.push_back(sheet::EdgeFrame(mask));
  for (int site = 1; site <= sheet::kSiteLastDecor; ++site)
    for (int counter : {0, 1, 99})
      for (int ms = 0; ms < 3000; ms += 20) {
        const int frame = sheet::SiteFrame(site, counter, ms);
        if (frame != sheet::kNoSiteObject) frames.push_back(frame);
      }
  return frames;
}

std::vector<int> ArenaFrames() {
  return {sheet::kArenaTopLeft,     sheet::kArenaTop,         sheet::kArenaTopNarrow, sheet::kArenaTopRight,
          sheet::kArenaLeft,        sheet::kArenaFloor,       sheet::kArenaMiddleNarrow, sheet::kArenaRight,
          sheet::kArenaBottomLeft,  sheet::kArenaBottom,      sheet::kArenaGate,      sheet::kArenaBottomRight,
          sheet::kArenaGateInCorner};
}

std::vector<int> ButtonPictureFrames() {
  std::vector<int> frames;
  for (int i = 0; i < sheet::kFontButtonCount; ++i) {
    frames.push_back(sheet::kFontPadFirst + i);
    frames.push_back(sheet::kFontKeyFirst + i);
  }
  frames.push_back(sheet::kFontPadFaceBlink);
  frames.push_back(sheet::kFontPadShoulderBlink);
  return frames;
}

std::vector<int> FontFrames() {
  std::vector<int> frames = Range(1, sheet::kFontLastGlyph);
  const std::vector<int> pictures = ButtonPictureFrames();
  frames.insert(frames.end(), pictures.begin(), pictures.end());
  return frames;
}

std::vector<SheetCase> AllSheets() {
  const std::vector<int> allParticles = Range(0, sheet::kParticleFrames - 1);
  return {
      {"511/gfx.png", sheet::kGfxLayout, HeroFrames()},
      {"511/nme.png", sheet::kNmeLayout, EnemyFrames()},
      {"511/tiles.png", sheet::kTilesLayout, OverworldFrames()},
      {"511/tiles2.png", sheet::kTiles2Layout, ArenaFrames()},
      {"511/menu.png", sheet::kMenuLayout, {sheet::kMenuSky, sheet::kMenuLand, sheet::kMenuHero}},
      {"511/logo.png", sheet::kLogoLayout, {0}},
      {"common/part-shapefull.png", sheet::kParticleLayout, allParticles},
      {"common/parts_shape.png", sheet::kParticleLayout, allParticles},
      {"common/parts_smoke.png", sheet::kParticleLayout, allParticles},
      {"common/parts_cluster.png", sheet::kParticleLayout, allParticles},
      {"common/parts_stars.png", sheet::kParticleLayout, allParticles},
      {"common/Buttons.png", sheet::kButtonsLayout, Range(0, sheet::kButtonsLayout.frames - 1)},
      {"common/options.png", sheet::kOptionsLayout,
       {sheet::kOptionBack, sheet::kOptionSound, sheet::kOptionMusic, sheet::kOptionScreen, sheet::kOptionLeftStick,
        sheet::kOptionRightStick, sheet::kOptionFramerate, sheet::kOptionBackdrop}},
      {"common/scoreboard.png", sheet::kScoreboardLayout, {0}},
      {"common/icons.png", sheet::kIconsLayout, Range(sheet::kIconPause, sheet::kIconBack)},
      {"common/circle.png", sheet::kCircleLayout, Range(0, sheet::kCircleLayout.frames - 1)},
      // One file, loaded both as falling tiles and whole; only the whole must show ink.
      {"common/VORNLogo.png", sheet::kVornLogoTileLayout, {}},
      {"common/VORNLogo.png", sheet::kVornLogoWholeLayout, {0}},
      {"common/bandwidth.png", sheet::kFontLayout, FontFrames()},
  };
}

TEST(AssetSheets, CutIntoTheirFramesWithInkInEveryDrawnFrame) {
  for (const SheetCase& c : AllSheets()) {
    SCOPED_TRACE(c.path);
    const LoadedSheet s(c.path, c.layout);
    ASSERT_TRUE(s.loaded());
    EXPECT_EQ(s.sheet().width, c.layout.SheetWidth());
    EXPECT_EQ(s.sheet().height, c.layout.SheetHeight());
    ASSERT_EQ(s.frames(), c.layout.frames);
    for (int f : c.drawn) EXPECT_TRUE(s.HasInk(f)) << "frame " << f << " is blank";
  }
}

// The advance of a character at size 1, as the text layout steps it.
int Advance(char ch) {
  const std::string narrow = "!',.:;`l|";
  if (narrow.find(ch) != std::string::npos) return 9;
  if (ch == '"') return 17;
  if (std::string("()[]").find(ch) != std::string::npos) return 15;
  if (ch == '*') return 23;
  if (ch == 'i') return 11;
  if (std::string("j{}").find(ch) != std::string::npos) return 18;
  return 22;
}

TEST(FontSheet, SpaceIsBlankAndEveryPictureFitsItsStep) {
  const LoadedSheet font("common/bandwidth.png", sheet::kFontLayout);
  ASSERT_TRUE(font.loaded());
  // Name entry draws blank boxes with frame 0 itself.
  EXPECT_FALSE(font.HasInk(sheet::kFontSpace));
  // The layout puts a cell's centre on the pen and steps by the advance, so
  // a glyph owns the columns from half an ordinary advance left of the
  // centre to its own advance on; ink outside them runs into a neighbour.
  const int cell = sheet::kFontLayout.frameWidth;
  const int slotLeft = cell / 2 - Advance('a') / 2;
  for (int code = '!'; code <= '~'; ++code) {
    const LoadedSheet::Box ink = font.InkBox(sheet::GlyphFrame(code));
    SCOPED_TRACE(std::string("glyph '") + static_cast<char>(code) + "'");
    EXPECT_GE(ink.left, slotLeft);
    EXPECT_LT(ink.right, slotLeft + Advance(static_cast<char>(code)));
    // Clear of the cell's border, so a scaled glyph never bleeds.
    EXPECT_GT(ink.top, 0);
    EXPECT_LT(ink.bottom, sheet::kFontLayout.frameHeight - 1);
  }
  constexpr int kButtonStep = 56;
  for (int f : ButtonPictureFrames()) EXPECT_LE(font.InkBox(f).Width(), kButtonStep) << "frame " << f;
}

TEST(AssetSheets, ArtTheGameTintsIsGrey) {
  const auto grey = [](const uint8_t* p) { return p[3] == 0 || (p[0] == p[1] && p[1] == p[2]); };
  struct Tinted {
    const char* path;
    sheet::Layout layout;
    std::vector<int> frames;
  };
  const std::vector<int> allParticles = Range(0, sheet::kParticleFrames - 1);
  const Tinted tinted[] = {
      {"common/part-shapefull.png", sheet::kParticleLayout, allParticles},
      {"common/parts_shape.png", sheet::kParticleLayout, allParticles},
      {"common/parts_smoke.png", sheet::kParticleLayout, allParticles},
      {"common/circle.png", sheet::kCircleLayout, Range(0, sheet::kCircleLayout.frames - 1)},
      {"common/options.png", sheet::kOptionsLayout, {sheet::kOptionBackdrop}},
  };
  for (const Tinted& t : tinted) {
    const LoadedSheet s(t.path, t.layout);
    ASSERT_TRUE(s.loaded()) << t.path;
    for (int f : t.frames) EXPECT_TRUE(s.AllPixels(f, grey)) << t.path << " frame " << f;
  }
}

TEST(AssetSheets, GroundAndArenaTilesCoverTheirCells) {
  const auto opaque = [](const uint8_t* p) { return p[3] == 255; };
  const LoadedSheet tiles("511/tiles.png", sheet::kTilesLayout);
  const LoadedSheet arena("511/tiles2.png", sheet::kTiles2Layout);
  ASSERT_TRUE(tiles.loaded() && arena.loaded());
  for (int f : {sheet::kDeepWater, sheet::kShallowWater, sheet::kLand, sheet::kHighGround})
    EXPECT_TRUE(tiles.AllPixels(f, opaque)) << "ground frame " << f;
  // The see-through arena floor leaves the strip under the next cell clear.
  constexpr int kCellStep = 32;
  for (int f : ArenaFrames()) {
    for (int y = 0; y < kCellStep; ++y)
      for (int x = 0; x < kCellStep; ++x) ASSERT_EQ(arena.Alpha(f, x, y), 255) << "arena frame " << f;
  }
}

// Art no drawing asks for is left out of the overworld sheet, so the list
// above keeps up with what the game draws.
TEST(AssetSheets, OverworldFramesNothingDrawsAreBlank) {
  const LoadedSheet tiles("511/tiles.png", sheet::kTilesLayout);
  ASSERT_TRUE(tiles.loaded());
  const std::vector<int> drawn = OverworldFrames();
  for (int f = 0; f < sheet::kTilesLayout.frames; ++f) {
    const bool asked = std::find(drawn.begin(), drawn.end(), f) != drawn.end();
    EXPECT_TRUE(asked || !tiles.HasInk(f)) << "frame " << f;
  }
}

// The shot may inherit a mirrored draw size from the enemy drawn before it.
namespace {

// The most address space the process has ever held, in KiB.
long PeakVirtualKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmPeak:", 0) == 0) return std::stol(line.substr(7));
  }
  return 0;
}

}  // namespace

// A data chunk whose length field claims more than the file holds is damage:
// the sheet is refused before the decoder makes room for that length.
TEST(AssetSheets, AChunkLongerThanItsFileIsRefused) {
  std::ifstream in(kData + "/common/circle.png", std::ios::binary);
  std::vector<char> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
  ASSERT_NE(idat, png.end());
  const std::string path = testing::TempDir() + "/long_chunk.png";
  const auto write = [&] {
    std::ofstream(path, std::ios::binary).write(png.data(), static_cast<long>(png.size()));
  };
  write();
  ASSERT_TRUE(sys::ReadPng(path));
  const char claimed[4] = {0x48, 0, 0, 0};  // 1.2 GB
  std::copy(claimed, claimed + 4, idat - 4);
  write();
  const long before = PeakVirtualKiB();
  EXPECT_FALSE(sys::ReadPng(path));
  EXPECT_LT(PeakVirtualKiB() - before, 256 * 1024) << "KiB of address space taken";
}

TEST(AssetSheets, ShotLooksTheSameMirrored) {
  const LoadedSheet gfx("511/gfx.png", sheet::kGfxLayout);
  ASSERT_TRUE(gfx.loaded());
  const int w = sheet::kGfxLayout.frameWidth;
  for (int y = 0; y < sheet::kGfxLayout.frameHeight; ++y)
    for (int x = 0; x < w / 2; ++x)
      ASSERT_TRUE(std::equal(gfx.Pixel(sheet::kShot, x, y), gfx.Pixel(sheet::kShot, x, y) + 4,
                             gfx.Pixel(sheet::kShot, w - 1 - x, y)))
          << "at " << x << "," << y;
}

std::vector<int16_t> Samples16(const sys::Pcm& pcm) {
  std::vector<int16_t> s(pcm.data.size() / 2);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(pcm.data[2 * i] | (pcm.data[2 * i + 1] << 8));
  return s;
}

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

constexpr int kAudible = 32768 / 4;
// Effects are set by how loud they are heard, not by their peaks; the
// softest menu tick still reaches well above the noise of 16 bits.
constexpr int kAudibleEffect = 32768 / 10;

struct Effect {
  const char* path;
  double maxSeconds;
};
// Effects that repeat during play are kept brief; the stings may ring on.
constexpr Effect kEffects[] = {
    {"511/sfx/002.wav", 1.0}, {"511/sfx/003.wav", 0.3}, {"511/sfx/004.wav", 0.3}, {"511/sfx/005.wav", 0.6},
    {"511/sfx/006.wav", 0.6}, {"511/sfx/007.wav", 0.4}, {"511/sfx/008.wav", 1.0}, {"511/sfx/010.wav", 2.5},
    {"511/sfx/011.wav", 2.5}, {"common/096.wav", 2.5},  {"common/098.wav", 0.2},  {"common/099.wav", 0.4},
};
const char* const kTunePaths[] = {"511/sfx/Homeward.ogg", "511/sfx/Intense.ogg"};

// One channel's samples as -1..1, with the loudness measures a listener hears.
struct Signal {
  std::vector<double> v;
  int rate = 0;

  Signal(const sys::Pcm& pcm) : rate(pcm.rate) {
    const std::vector<int16_t> s = Samples16(pcm);
    for (size_t i = 0; i < s.size(); i += pcm.channels) v.push_back(s[i] / 32768.0);
  }

  double Dc() const {
    double sum = 0.0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
  }

  // The step from the silence before the sound into its first sample and
  // from its last sample back into silence; a loop runs from its end into
  // its start instead.
  double EdgeStep(bool loop) const {
    if (loop) return std::abs(v.front() - v.back());
    return std::max(std::abs(v.front()), std::abs(v.back()));
  }

  // The loudest sample of the last `seconds`: a sound cut while still
  // ringing clicks however short the fade that hides the cut.
  double TailPeak(double seconds) const {
    const size_t n = std::min(v.size(), static_cast<size_t>(seconds * rate));
    double peak = 0.0;
    for (size_t i = v.size() - n; i < v.size(); ++i) peak = std::max(peak, std::abs(v[i]));
    return peak;
  }

  // How far apart the loudest and the quietest whole second are, in dB.
  double LoudnessSpanDb() const {
    double loudest = -1e9, quietest = 1e9;
    for (size_t start = 0; start + rate <= v.size(); start += rate) {
      double energy = 0.0;
      for (size_t i = start; i < start + rate; ++i) energy += v[i] * v[i];
      const double db = 10.0 * std::log10(energy / rate + 1e-12);
      loudest = std::max(loudest, db);
      quietest = std::min(quietest, db);
    }
    return loudest - quietest;
  }
};

// A speaker's cone held off centre thumps when a sound starts or stops.
constexpr double kMaxDc = 0.005;
// A step from or into silence bigger than this is heard as a click; the
// lossy coding of the tunes blurs their loop seam a little.
constexpr double kMaxEdgeStep = 0.005;
constexpr double kMaxSeamStep = 0.02;
// An effect has died away or faded to near silence by its last 5 ms.
constexpr double kTailSeconds = 0.005;
constexpr double kMaxTailPeak = 0.02;

TEST(Sounds, StartAndStopCleanlyAroundSilence) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.path);
    const auto pcm = sys::ReadWav(kData + "/" + e.path);
    ASSERT_TRUE(pcm.has_value());
    const Signal s(*pcm);
    EXPECT_LT(std::abs(s.Dc()), kMaxDc);
    EXPECT_LE(s.EdgeStep(false), kMaxEdgeStep);
    EXPECT_LE(s.TailPeak(kTailSeconds), kMaxTailPeak);
  }
  for (const char* path : kTunePaths) {
    SCOPED_TRACE(path);
    const auto pcm = sys::ReadOgg(kData + "/" + path);
    ASSERT_TRUE(pcm.has_value());
    const Signal s(*pcm);
    EXPECT_LT(std::abs(s.Dc()), kMaxDc);
    EXPECT_LE(s.EdgeStep(true), kMaxSeamStep);
    // Sections that rise and fall, not one flat level all through.
    EXPECT_GE(s.LoudnessSpanDb(), 6.0);
  }
}

TEST(SoundEffects, AreShortAudibleMono16Bit) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.path);
    const auto pcm = sys::ReadWav(kData + "/" + e.path);
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->bits, 16);
    EXPECT_GT(pcm->Frames(), 0);
    EXPECT_LE(static_cast<double>(pcm->Frames()) / pcm->rate, e.maxSeconds);
    EXPECT_GT(Peak(Samples16(*pcm)), kAudibleEffect);
  }
}

TEST(Tunes, LastHalfAMinuteAndLoopWithoutAClick) {
  for (const char* path : {"511/sfx/Homeward.ogg", "511/sfx/Intense.ogg"}) {
    SCOPED_TRACE(path);
    const auto pcm = sys::ReadOgg(kData + "/" + path);
    ASSERT_TRUE(pcm.has_value());
    ASSERT_EQ(pcm->bits, 16);
    EXPECT_GE(pcm->Frames() / pcm->rate, 30);
    const std::vector<int16_t> s = Samples16(*pcm);
    EXPECT_GT(Peak(s), kAudible);
    // Played in a loop, the last sample is followed by the first: a jump
    // between them as big as a loud sample would be heard as a click.
    constexpr int kClick = 32768 / 20;
    EXPECT_LE(std::abs(s.front() - s.back()), kClick * pcm->channels);
  }
}

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Generation, GivesTheSameBytesEveryRun) {
  const fs::path again = fs::temp_directory_path() / ("brondel-assets-" + std::to_string(::getpid()));
  fs::remove_all(again);
  const std::vector<std::string> generators = {BRONDEL_ASSET_GENERATORS};
  std::vector<std::future<int>> runs;
  for (const std::string& g : generators) {
    const std::string command = "'" + g + "' '" + (again / "data").string() + "' '" + (again / "contact").string() + "'";
    runs.push_back(std::async(std::launch::async, [command] { return std::system(command.c_str()); }));
  }
  for (auto& r : runs) ASSERT_EQ(r.get(), 0);
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(again / "data")) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), again / "data");
    EXPECT_TRUE(Bytes(entry.path()) == Bytes(fs::path(kData) / relative)) << relative << " changed";
    ++compared;
  }
  EXPECT_GT(compared, 0);
  fs::remove_all(again);
}

}  // namespace
