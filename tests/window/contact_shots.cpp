// Screenshots of the real game for people to review the art: the title at
// the window size given, or, with "run", the overworld and a castle fight.
//   contact_shots title <width> <height> <out.png>
//   contact_shots run <overworld.png> <castle.png>
//   contact_shots effects <burst.png> <pause.png>
//   contact_shots text <scoreboard.png> <credits.png>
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

int Title(int width, int height, const std::string& out) {
  windowed::WindowedGame game;
  if (!game.Open(width, height)) return 1;
  game.Frames(kTitleUpdates);
  return Save(game.Shoot(), out) ? 0 : 1;
}

int Run(const std::string& overworld, const std::string& castle) {
  windowed::WindowedGame game;
  if (!game.Open() || !windowed::StartEasyRun(game) || !Save(game.Shoot(), overworld)) return 1;
  return windowed::WalkIntoACastle(game) && Save(game.Shoot(), castle) ? 0 : 1;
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
  if (mode == "title" && argc == 5) return Title(std::stoi(argv[2]), std::stoi(argv[3]), argv[4]);
  if (mode == "run" && argc == 4) return Run(argv[2], argv[3]);
  if (mode == "effects" && argc == 4) return Effects(argv[2], argv[3]);
  if (mode == "text" && argc == 4) return SmallText(argv[2], argv[3]);
  std::fprintf(stderr, "usage: %s title <width> <height> <out.png> | run <overworld.png> <castle.png> | effects <burst.png> <pause.png>"
               " | text <scoreboard.png> <credits.png>\n", argv[0]);
  return 2;
}
