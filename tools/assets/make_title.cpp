// Writes the title backdrop, the wordmark and the library logo, and a review
// picture of the title as the main page shows it: the backdrop under the two
// tinted panels, the logo over them.
#include <algorithm>
#include <vector>

#include "palette.h"
#include "pixel_art.h"
#include "title_art.h"

namespace {

constexpr float kBackdropSize = 0.4f;
constexpr float kLogoSize = 0.4f;
constexpr float kLogoSizeStanding = 0.35f;
constexpr float kPanelAlpha = 0.75f;
constexpr Rgba kPanelLowerLeft{100, 100, 0, 255};
constexpr Rgba kPanelUpperRight{100, 50, 0, 255};

// A frame of `sheet` at `size`, centred on (cx, cy) of `screen`.
void DrawCentred(Image& screen, const Sheet& sheet, int frame, float size, int cx, int cy) {
  const Image art = sheet.Frame(frame);
  const int w = static_cast<int>(static_cast<float>(art.width()) * size + 0.5f);
  const int h = static_cast<int>(static_cast<float>(art.height()) * size + 0.5f);
  screen.Draw(art.Shrunk(w, h), cx - w / 2, cy - h / 2);
}

void Tint(Image& screen, std::vector<Point> corners, Rgba colour) {
  Image panel(screen.width(), screen.height());
  FillPolygon(panel, corners, WithAlpha(colour, kPanelAlpha));
  screen.Draw(panel, 0, 0);
}

// One virtual screen of w x h with the panels parted by `slide` (0 on the
// main page, past the width once the game types are in).
Image TitleScreen(const Sheet& backdrop, const Sheet& logo, int w, int h, int slide) {
  Image screen(w, h, Rgba{0, 0, 0, 255});
  const int cx = w / 2, cy = h / 2;
  for (int frame : {sheet::kMenuSky, sheet::kMenuHero, sheet::kMenuLand})
    DrawCentred(screen, backdrop, frame, kBackdropSize, cx, cy);
  const float s = static_cast<float>(-2 * slide), fw = static_cast<float>(w), fh = static_cast<float>(h);
  Tint(screen, {{s - 124, -128}, {fw + 132 + s, fh + 128}, {s - 124, fh + 128}}, kPanelLowerLeft);
  Tint(screen, {{-128 - s, -128}, {fw + 132 - s, -128}, {fw + 132 - s, fh + 128}}, kPanelUpperRight);
  if (h > w) {
    DrawCentred(screen, logo, 0, kLogoSizeStanding, cx, 160);
  } else {
    DrawCentred(screen, logo, 0, kLogoSize, cx, 128);
  }
  return screen;
}

Image TitleReview(const Sheet& backdrop, const Sheet& logo) {
  struct Shot {
    int w, h, slide, x, y;
  };
  constexpr int kGap = 16;
  const Shot shots[] = {{800, 450, 0, 0, 0},           {800, 320, 0, 800 + kGap, 0},
                        {800, 600, 0, 0, 450 + kGap},  {450, 800, 0, 800 + kGap, 450 + kGap},
                        {800, 450, 832, 1250 + 2 * kGap, 450 + kGap}};
  Image review(2050 + 2 * kGap, 1250 + kGap, pal::kShadow);
  for (const Shot& s : shots) review.Paste(TitleScreen(backdrop, logo, s.w, s.h, s.slide), s.x, s.y);
  return review;
}

}  // namespace

int main(int argc, char** argv) {
  const OutputDirs out = ParseOutputDirs(argc, argv);
  const Sheet backdrop = PaintTitleBackdrop();
  const Sheet logo = PaintWordmark();
  WriteSheet(out, "511/menu.png", backdrop);
  WriteSheet(out, "511/logo.png", logo);
  WriteSheet(out, "common/VORNLogo.png", PaintLibraryLogo());
  WriteContact(out, "title_through_panels.png", TitleReview(backdrop, logo));
  return 0;
}
