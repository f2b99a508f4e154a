// Screenshots of the real game for people to review the art: the title at
// the window size given (its main page, or with "types" the game-type page
// once the panels have parted), or, with "run", the overworld and a castle
// fight, or, with "places", spots of the world that show its ground at its
// busiest.
//   contact_shots title|types <width> <height> <out.png>
//   contact_shots run <overworld.png> <castle.png>
//   contact_shots places <width> <height> <folder>
//   contact_shots effects <burst.png> <pause.png>
//   contact_shots text <scoreboard.png> <credits.png>
#include <cstdio>
#include <functional>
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

// Layer `layer` of cell (x, y); 0 off the world.
int At(int x, int y, int layer) {
  if (x < 0 || y < 0 || x >= kWorldSize || y >= kWorldSize) return 0;
  return static_cast<int>(bb_vorn_grid[static_cast<size_t>((x + y * kWorldSize) * kGridLayers + layer)]);
}

int Around(int x, int y, int reach, const std::function<bool(int, int)>& holds) {
  int n = 0;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) n += holds(x + dx, y + dy);
  return n;
}

// The first cell where `fits` holds, scanning row by row from a quarter of
// the way down the world, where its land begins.
bool Find(const std::function<bool(int, int)>& fits, int& foundX, int& foundY) {
  for (int y = kWorldSize / 4; y < kWorldSize - 16; ++y)
    for (int x = 16; x < kWorldSize - 16; ++x)
      if (fits(x, y)) {
        foundX = x;
        foundY = y;
        return true;
      }
  return false;
}

int Height(int x, int y) { return At(x, y, kLayerHeight); }
bool Path(int x, int y) { return At(x, y, kLayerSite) == kSitePath; }
bool Deep(int x, int y) { return Height(x, y) <= -6; }
bool Shallow(int x, int y) { return Height(x, y) < 0 && !Deep(x, y); }
bool Land(int x, int y) { return Height(x, y) >= 0 && Height(x, y) < 24; }
bool High(int x, int y) { return Height(x, y) >= 24; }

struct Place {
  const char* name;
  std::function<bool(int, int)> fits;
};

// A castle with its road coming up to the gate; a road crossing; a coast of
// land, shallows and deep water with a road near; hills among terraces.
const Place kPlaces[] = {
    {"overworld_gate.png",
     [](int x, int y) { return At(x, y - 2, kLayerSite) == kSiteCastle && Path(x, y - 1) && Path(x, y); }},
    {"overworld_crossing.png",
     [](int x, int y) { return Path(x, y) && Path(x - 1, y) + Path(x + 1, y) + Path(x, y - 1) + Path(x, y + 1) >= 3; }},
    {"overworld_coast.png",
     [](int x, int y) {
       return Path(x, y) && Around(x, y, 5, Deep) > 10 && Around(x, y, 5, Shallow) > 10 && Around(x, y, 5, Land) > 30;
     }},
    {"overworld_hills.png",
     [](int x, int y) {
       return Land(x, y) && Around(x, y, 5, High) > 30 && Around(x, y, 5, [](int u, int v) { return Height(u, v) == 19; }) > 15;
     }},
};

int Places(int width, int height, const std::string& folder) {
  windowed::WindowedGame game;
  if (!game.Open(width, height) || !windowed::StartEasyRun(game)) return 1;
  constexpr int kSettle = 90;  // the camera eases onto the hero
  for (const Place& place : kPlaces) {
    int x = 0, y = 0;
    if (!Find(place.fits, x, y)) {
      std::fprintf(stderr, "no place for %s\n", place.name);
      return 1;
    }
    windowed::Plr(kPlrCellX) = static_cast<float>(x);
    windowed::Plr(kPlrCellY) = static_cast<float>(y);
    windowed::Plr(kPlrOffX) = windowed::Plr(kPlrOffY) = 0;
    game.Frames(kSettle);
    if (!Save(game.Shoot(), folder + "/" + place.name)) return 1;
  }
  return 0;
}

// Every enemy of the fight falls on the green arena's top border, a few updates
// apart, so debris flies and the points rise over the border while a long
// score sits on it; then the pause screen over the same fight.
int Effects(const std::string& burst, const std::string& pause) {
  windowed::WindowedGame game;
  if (!game.Open() || !windowed::StartEasyRun(game) || !windowed::WalkIntoACastle(game)) return 1;
  windowed::Plr(kPlrScore) = windowed::Plr(kPlrShownScore) = 120450;
  // The green backdrop, where the green score is hardest to pick out.
  windowed::Plr(kPlrColourPhase) = 315;
  game.Frames(60);
  constexpr int kEnemySlots = 51;
  constexpr int kUpdatesApart = 6;
  float column = 2;
  for (int s = 0; s < kEnemySlots; ++s) {
    float* o = bb_vorn_obj.data() + static_cast<size_t>(s) * kObjStride;
    if (o[kObjKind] < kObjEnemyFirst || o[kObjKind] > kObjEnemyLast) continue;
    o[kObjX] = column;
    o[kObjY] = 0.5f;
    o[kObjHp] = 0;
    column += 3;
    game.Frames(kUpdatesApart);
  }
  if (!Save(game.Shoot(), burst)) return 1;
  if (!game.Press("Escape")) return 1;
  game.Frames(60);
  return Save(game.Shoot(), pause) ? 0 : 1;
}

// The small text of the title's score table and of the credits, in the
// smallest window, where the font is shrunk the most.
int SmallText(const std::string& board, const std::string& credits) {
  windowed::WindowedGame game;
  if (!game.Open()) return 1;
  const int scores[] = {120450, 98765, 43210, 8005, 350, 2025, 120450, 17, 0, 640};
  for (int type = 1; type <= 3; ++type)
    for (int i = 0; i < 10; ++i) bb_vorn_VORN_Score[static_cast<size_t>(type * kScoreBlock + i)] = scores[i];
  game.Frames(220);  // the loading screen
  if (!windowed::WindowedGame::Xdo("search --sync --name '^Brondel$' windowfocus --sync")) return 1;
  if (!game.Press("Return")) return 1;  // "Start Game": the game types and the board
  game.Frames(90);
  if (!Save(game.Shoot(), board)) return 1;
  if (!game.Press("Escape")) return 1;
  game.Frames(60);
  for (int i = 0; i < 3; ++i)
    if (!game.Press("Down")) return 1;
  if (!game.Press("Return")) return 1;  // "Credits"
  game.Frames(240);
  return Save(game.Shoot(), credits) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if ((mode == "title" || mode == "types") && argc == 5)
    return Title(std::stoi(argv[2]), std::stoi(argv[3]), mode == "types", argv[4]);
  if (mode == "run" && argc == 4) return Run(argv[2], argv[3]);
  if (mode == "places" && argc == 5) return Places(std::stoi(argv[2]), std::stoi(argv[3]), argv[4]);
  if (mode == "effects" && argc == 4) return Effects(argv[2], argv[3]);
  if (mode == "text" && argc == 4) return SmallText(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: %s title|types <width> <height> <out.png> | run <overworld.png> <castle.png> | places "
               "<width> <height> <folder> | effects <burst.png> <pause.png> | text <scoreboard.png> <credits.png>\n",
               argv[0]);
  return 2;
}
