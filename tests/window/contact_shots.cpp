// Screenshots of the real game for people to review the art: the title at
// the window size given (its main page, or with "types" the game-type page
// once the panels have parted), or, with "run", the overworld and a castle
// fight.
//   contact_shots title|types <width> <height> <out.png>
//   contact_shots run <overworld.png> <castle.png>
#include <cstdio>
#include <string>

#include "image.h"
#include "windowed_game.h"

namespace {

constexpr int kTitleUpdates = 300;  // loading, then the artwork settles

bool Save(const glfwhost::Screenshot& shot, const std::string& path) {
  Image img(shot.width, shot.height);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t p = shot.At(x, y);
      img.Set(x, y, Rgba{static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16), 255});
    }
  if (WritePng(path, img)) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

int Title(int width, int height, bool gameTypes, const std::string& out) {
  windowed::WindowedGame game;
  if (!game.Open(width, height)) return 1;
  game.Frames(kTitleUpdates);
  if (gameTypes) {
    if (!game.Press("Return")) return 1;
    game.Frames(40);  // the page slides in
  }
  return Save(game.Shoot(), out) ? 0 : 1;
}

int Run(const std::string& overworld, const std::string& castle) {
  windowed::WindowedGame game;
  if (!game.Open() || !windowed::StartEasyRun(game) || !Save(game.Shoot(), overworld)) return 1;
  return windowed::WalkIntoACastle(game) && Save(game.Shoot(), castle) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if ((mode == "title" || mode == "types") && argc == 5)
    return Title(std::stoi(argv[2]), std::stoi(argv[3]), mode == "types", argv[4]);
  if (mode == "run" && argc == 4) return Run(argv[2], argv[3]);
  std::fprintf(stderr, "usage: %s title|types <width> <height> <out.png> | run <overworld.png> <castle.png>\n", argv[0]);
  return 2;
}
