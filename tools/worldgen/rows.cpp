#include "rows.h"

#include "packing.h"

namespace worldgen {
namespace {

// Cell values are stored as the character 64 above them ('@' is 0).
constexpr int kCharacterOffset = 64;

template <typename T>
std::string RowCharacters(const Grid<T>& layer, int y) {
  std::string cells(kSize, '@');
  for (int x = 0; x < kSize; ++x) cells[x] = static_cast<char>(layer.at(x, y) + kCharacterOffset);
  return cells;
}

}  // namespace

std::vector<PackedRow> PackWorld(const World& world) {
  std::vector<PackedRow> rows(kSize);
  for (int y = 0; y < kSize; ++y) {
    rows[y].site = Pack(RowCharacters(world.site, y));
    rows[y].height = Pack(RowCharacters(world.height, y));
  }
  return rows;
}

}  // namespace worldgen
