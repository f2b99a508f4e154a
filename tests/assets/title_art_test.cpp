// The art the title and the overworld rely on, measured in the generated
// files: the hero shows his face and turns his feet the way he walks, his
// two walking frames differ, the title picture's hero stands out through the
// tinted panels, and the logo keeps clear of the menu on short screens.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "palette.h"
#include "sheet.h"
#include "sheet_frames.h"

namespace {

const std::string kData = BRONDEL_DATA_DIR;

// One frame of a sheet file, read pixel by pixel.
class Frame {
 public:
  Frame(const sys::Sheet& sheet, const sheet::Layout& layout, int frame)
      : sheet_(&sheet), w_(layout.frameWidth), h_(layout.frameHeight) {
    const sys::FrameRect r = sys::CutFrames(sheet.width, sheet.height, w_, h_, layout.frames).at(static_cast<size_t>(frame));
    x0_ = r.x;
    y0_ = r.y;
  }
  int width() const { return w_; }
  int height() const { return h_; }
  Rgba At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
    const uint8_t* p = &sheet_->rgba[(static_cast<size_t>(y0_ + y) * static_cast<size_t>(sheet_->width) + static_cast<size_t>(x0_ + x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  bool Solid(int x, int y) const { return At(x, y).a >= 128; }

 private:
  const sys::Sheet* sheet_;
  int w_, h_, x0_, y0_;
};

sys::Sheet Load(const std::string& path) {
  std::optional<sys::Sheet> png = sys::ReadPng(kData + "/" + path);
  if (!png) ADD_FAILURE() << "cannot read " << path;
  return png.value_or(sys::Sheet{});
}

bool IsSkin(Rgba c) { return c == pal::kSkin || c == pal::kSkinLight || c == pal::kSkinDark; }

struct Mean {
  double sum = 0;
  int count = 0;
  void Add(double v) {
    sum += v;
    ++count;
  }
  double Value() const { return count > 0 ? sum / count : 0; }
};

struct Face {
  int eyes;     // columns holding an eye: two while he faces the player
  double turn;  // how far, in pixels, the eyes sit right (+) or left (-) of
                // the middle of the crown (the first four rows, all hair)
};

Face FaceOf(const Frame& f) {
  int top = f.height();
  for (int y = 0; y < f.height() && top == f.height(); ++y)
    for (int x = 0; x < f.width(); ++x)
      if (f.Solid(x, y)) top = y;
  Mean crown, eyes;
  std::set<int> eyeColumns;
  for (int y = top; y < top + 4; ++y)
    for (int x = 0; x < f.width(); ++x)
      if (f.Solid(x, y)) crown.Add(x);
  for (int y = top; y < f.height(); ++y)
    for (int x = 0; x < f.width(); ++x)
      if (f.At(x, y) == pal::kInk && IsSkin(f.At(x - 1, y)) && IsSkin(f.At(x + 1, y))) {
        eyes.Add(x);
        eyeColumns.insert(x);
      }
  return {static_cast<int>(eyeColumns.size()), eyes.Value() - crown.Value()};
}

// How far the boots' toe caps sit right (+) or left (-) of the middle of the
// boots, over the three lowest rows of the figure.
double FeetTurn(const Frame& f) {
  int bottom = -1;
  for (int y = f.height() - 1; y >= 0 && bottom < 0; --y)
    for (int x = 0; x < f.width(); ++x)
      if (f.Solid(x, y)) bottom = y;
  Mean boots, toes;
  for (int y = bottom - 3; y <= bottom; ++y)
    for (int x = 0; x < f.width(); ++x) {
      const Rgba c = f.At(x, y);
      if (c.a < 128 || c == pal::kInk) continue;
      boots.Add(x);
      if (c == pal::kTan) toes.Add(x);
    }
  EXPECT_GT(toes.count, 0) << "no toe caps";
  return toes.Value() - boots.Value();
}

// Frames 1 and 2 walk right, 3 and 4 walk left, 0 stands facing the player;
// the same in deep water 14 frames on.
TEST(HeroArt, FacesThePlayerAndTurnsFaceAndFeetTheWayHeWalks) {
  const sys::Sheet gfx = Load("511/gfx.png");
  ASSERT_GT(gfx.width, 0);
  struct Case {
    int frame;
    int way;  // +1 right, -1 left, 0 straight on
  };
  const Case cases[] = {{sheet::kHeroStand, 0},
                        {sheet::kHeroWalkRightFirst, 1},
                        {sheet::kHeroWalkRightFirst + 1, 1},
                        {sheet::kHeroWalkLeftFirst, -1},
                        {sheet::kHeroWalkLeftFirst + 1, -1}};
  for (const Case& c : cases) {
    for (bool swimming : {false, true}) {
      const int frame = c.frame + (swimming ? sheet::kSwimOffset : 0);
      SCOPED_TRACE("frame " + std::to_string(frame));
      const Frame f(gfx, sheet::kGfxLayout, frame);
      const Face face = FaceOf(f);
      EXPECT_EQ(face.eyes, 2);
      if (c.way == 0) {
        EXPECT_NEAR(face.turn, 0, 0.5);
      } else {
        EXPECT_GT(face.turn * c.way, 1.5);
      }
      if (swimming) continue;  // the feet are under water
      const double feet = FeetTurn(f);
      if (c.way == 0) {
        EXPECT_NEAR(feet, 0, 0.5);
      } else {
        EXPECT_GT(feet * c.way, 1.0);
      }
    }
  }
}

// The two frames of a step must not read as one picture: a good share of
// the figure changes between them, on land and in the water.
TEST(HeroArt, TheTwoFramesOfAStepDifferClearly) {
  const sys::Sheet gfx = Load("511/gfx.png");
  ASSERT_GT(gfx.width, 0);
  for (int first : {sheet::kHeroWalkRightFirst, sheet::kHeroWalkLeftFirst, sheet::kHeroWalkRightFirst + sheet::kSwimOffset,
                    sheet::kHeroWalkLeftFirst + sheet::kSwimOffset}) {
    const Frame a(gfx, sheet::kGfxLayout, first), b(gfx, sheet::kGfxLayout, first + 1);
    int figure = 0, changed = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        if (!a.Solid(x, y) && !b.Solid(x, y)) continue;
        ++figure;
        if (a.At(x, y) != b.At(x, y)) ++changed;
      }
    EXPECT_GT(static_cast<double>(changed) / figure, 0.3) << "frames " << first << " and " << first + 1;
  }
}

double Luminance(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

// On the main page the title picture is seen through panels of alpha 0.75,
// so only a quarter of its contrast comes through: the hero has to stand
// well apart in brightness from what lies around him.
TEST(TitleArt, TheHeroStandsOutFromTheSkyAroundHim) {
  const sys::Sheet menu = Load("511/menu.png");
  ASSERT_GT(menu.width, 0);
  const Frame sky(menu, sheet::kMenuLayout, sheet::kMenuSky), hero(menu, sheet::kMenuLayout, sheet::kMenuHero),
      land(menu, sheet::kMenuLayout, sheet::kMenuLand);
  const int n = sky.width();
  // The layers in the title's drawing order: sky, hero, land over him.
  std::vector<double> y(static_cast<size_t>(n) * n);
  std::vector<char> isHero(y.size());
  for (int py = 0; py < n; ++py)
    for (int px = 0; px < n; ++px) {
      double r = 0, g = 0, b = 0;
      for (const Frame* layer : {&sky, &hero, &land}) {
        const Rgba c = layer->At(px, py);
        const double a = c.a / 255.0;
        r = c.r * a + r * (1 - a);
        g = c.g * a + g * (1 - a);
        b = c.b * a + b * (1 - a);
      }
      const size_t i = static_cast<size_t>(py) * n + px;
      y[i] = Luminance(r, g, b);
      isHero[i] = hero.Solid(px, py) && !land.Solid(px, py);
    }
  // What lies within 16 pixels of him (two pixels of the picture's art).
  constexpr int kRing = 16;
  std::vector<char> nearHero(y.size());
  for (int py = 0; py < n; ++py)
    for (int px = 0; px < n; ++px) {
      if (!isHero[static_cast<size_t>(py) * n + px]) continue;
      for (int dy = -kRing; dy <= kRing; dy += 2)
        for (int dx = -kRing; dx <= kRing; dx += 2) {
          const int qx = px + dx, qy = py + dy;
          if (qx >= 0 && qy >= 0 && qx < n && qy < n) nearHero[static_cast<size_t>(qy) * n + qx] = 1;
        }
    }
  Mean him, around;
  for (size_t i = 0; i < y.size(); ++i) {
    if (isHero[i]) him.Add(y[i]);
    else if (nearHero[i]) around.Add(y[i]);
  }
  ASSERT_GT(him.count, 0);
  // 60 in the picture is 15 levels through the panels.
  EXPECT_GT(around.Value() - him.Value(), 60) << "hero " << him.Value() << ", around him " << around.Value();
}

// The title draws the logo frame (512 high) at size 0.4 centred 128 below
// the top on every lying screen. On one 320 high the main list's first item
// starts about 108 down, which the frame reaches at its row 206.
TEST(TitleArt, TheLogoKeepsItsInkInTheTopOfItsFrame) {
  const sys::Sheet logo = Load("511/logo.png");
  ASSERT_GT(logo.width, 0);
  const Frame f(logo, sheet::kLogoLayout, 0);
  int lowest = -1;
  for (int y = 0; y < f.height(); ++y)
    for (int x = 0; x < f.width(); ++x)
      if (f.At(x, y).a > 0) lowest = y;
  EXPECT_GT(lowest, 100);  // a wordmark, not an empty frame
  EXPECT_LE(lowest, 200);
}

}  // namespace
