// Plays the real game on the headless host for a given number of updates
// with seeded random input: it starts runs from the title, walks the world
// mostly toward the nearest open castle, fights inside with random moves and
// shots, and returns to the title after each run. Prints how far the play
// got, the peak memory and how the resident memory moved after warming up.
// Usage: soak [updates, default 36000 (ten minutes of play)] [seed]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "driver.h"
#include "vorn.h"

namespace {

constexpr int kEnter = 13;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kFire = 90;  // Z
constexpr int kArrows[] = {kLeft, kUp, kRight, kDown};
constexpr int kSearchRadius = 120;
constexpr int kUpdatesPerDecision = 12;
constexpr int kCastlePlace = 1;

float Plr(int field) { return bb_vorn_plr[static_cast<size_t>(field)]; }

float Grid(int x, int y, int layer) {
  if (x < 0 || y < 0 || x >= kWorldSize || y >= kWorldSize) return 0;
  return bb_vorn_grid[static_cast<size_t>((x + y * kWorldSize) * kGridLayers + layer)];
}

struct Cell {
  int x, y;
};

// The nearest castle still open, or none within the search square.
bool NearestOpenCastle(Cell from, Cell& found) {
  long best = -1;
  for (int y = from.y - kSearchRadius; y <= from.y + kSearchRadius; ++y) {
    for (int x = from.x - kSearchRadius; x <= from.x + kSearchRadius; ++x) {
      if (Grid(x, y, kLayerSite) != kSiteCastle || Grid(x, y, kLayerCastleCounter) != 0) continue;
      const long distance = std::labs(x - from.x) + std::labs(y - from.y);
      if (best >= 0 && distance >= best) continue;
      best = distance;
      found = {x, y};
    }
  }
  return best >= 0;
}

// Resident and peak memory of this process, in KiB.
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  }
  return 0;
}

class Player {
 public:
  Player(headless::Driver& game, unsigned seed) : game_(game), random_(seed) {}

  // One decision, then the updates it lasts.
  void Play() {
    game_.host().ClearAudioLog();  // the test host's record, not the game's memory
    ReleaseAll();
    if (bb_vorn_VORN_GameMode != kModePlaying) {
      game_.Press(kEnter);  // through the title menus and the end of a run
      game_.Step(kUpdatesPerDecision - 2);
      return;
    }
    const bool inCastle = Plr(kPlrPlace) == kCastlePlace;
    if (inCastle && !wasInCastle_) ++castles_;
    wasInCastle_ = inCastle;
    Hold(inCastle ? RandomArrow() : StepTowardCastle());
    if (inCastle || Chance(0.2)) Hold(kFire);
    game_.Step(kUpdatesPerDecision);
  }

  int Castles() const { return castles_; }

 private:
  int StepTowardCastle() {
    const Cell hero{static_cast<int>(Plr(kPlrCellX)), static_cast<int>(Plr(kPlrCellY))};
    Cell castle{};
    if (Chance(0.3) || !NearestOpenCastle(hero, castle)) return RandomArrow();
    if (castle.x != hero.x && (castle.y == hero.y || Chance(0.5))) {
      return castle.x < hero.x ? kLeft : kRight;
    }
    return castle.y < hero.y ? kUp : kDown;
  }

  int RandomArrow() { return kArrows[random_() % 4]; }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  void Hold(int key) {
    game_.Hold(key);
    held_[held_count_++] = key;
  }
  void ReleaseAll() {
    while (held_count_ > 0) game_.Release(held_[--held_count_]);
  }

  headless::Driver& game_;
  std::mt19937 random_;
  int held_[2] = {};
  int held_count_ = 0;
  bool wasInCastle_ = false;
  int castles_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const long updates = argc > 1 ? std::atol(argv[1]) : 36000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 1;
  headless::Driver game;
  game.FinishLoading();
  Player player(game, seed);
  int runs = 0;
  int lastMode = bb_vorn_VORN_GameMode;
  // Resident memory at each quarter of the play; the first is the warmed-up base.
  std::vector<long> quarterKiB;
  for (long done = 0; done < updates; done += kUpdatesPerDecision) {
    player.Play();
    if (bb_vorn_VORN_GameMode == kModePlaying && lastMode != kModePlaying) ++runs;
    lastMode = bb_vorn_VORN_GameMode;
    if (done >= updates * static_cast<long>(quarterKiB.size() + 1) / 4) {
      quarterKiB.push_back(StatusKiB("VmRSS:"));
    }
  }
  quarterKiB.push_back(StatusKiB("VmRSS:"));
  std::printf("soak: %ld updates, seed %u: %d runs, %d castles entered\n", updates, seed, runs,
              player.Castles());
  std::printf("soak: peak memory %.1f MiB; resident at each quarter:", StatusKiB("VmHWM:") / 1024.0);
  for (long kib : quarterKiB) std::printf(" %.1f", kib / 1024.0);
  std::printf(" MiB; growth after the first quarter %+.1f MiB\n",
              (quarterKiB.back() - quarterKiB.front()) / 1024.0);
  // Play that never reaches a castle has not soaked the part worth soaking.
  return runs > 0 && player.Castles() > 0 ? 0 : 1;
}
