// Makes the world map at build time and writes it as a C++ source of packed
// rows. The same seed always gives the same bytes.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "castles.h"
#include "emit.h"
#include "objects.h"
#include "roads.h"
#include "rows.h"
#include "stats.h"
#include "terrain.h"

namespace {

constexpr uint32_t kWorldSeed = 0x0B70DE11;
// Each stage draws its noise from seeds of its own.
constexpr uint32_t kRoadSeed = kWorldSeed + 100;
constexpr uint32_t kObjectSeed = kWorldSeed + 200;

}  // namespace

int main(int argc, char** argv) {
  using namespace worldgen;
  if (argc != 2) {
    std::fprintf(stderr, "usage: worldgen <rows source to write>\n");
    return 2;
  }
  const auto began = std::chrono::steady_clock::now();
  try {
    auto world = std::make_unique<World>();
    Rng rng(kWorldSeed);
    MakeTerrain(*world, kWorldSeed);
    std::vector<Point> castles = PlaceCastles(*world, rng);
    LayRoads(*world, castles, kRoadSeed);
    PlaceObjects(*world, castles, rng, kObjectSeed);
    const std::vector<PackedRow> rows = PackWorld(*world);
    const int distinct = WriteRowsSource(argv[1], rows);
    PrintStats(*world, castles, rows, distinct);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "worldgen: %s\n", error.what());
    return 1;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
  std::printf("worldgen: done in %.2f s\n", took.count());
  return 0;
}
