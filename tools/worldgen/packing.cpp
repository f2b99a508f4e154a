/*
 * Run-length packs a row. Each run, at most kLongestRun cells, becomes a count letter followed by
 * the repeated character, with a space after each ten runs.
 */
#include "packing.h"

namespace worldgen {
namespace {

constexpr size_t kLongestRun = 52;
constexpr size_t kRunsPerGroup = 10;
constexpr size_t kUpperCaseCounts = 26;

char CountLetter(size_t count) {
  // Counts start at 1: 26 gives 'Z', 27 gives 'a', 52 gives 'z'.
  return static_cast<char>(count <= kUpperCaseCounts ? 'A' + count - 1 : 'a' + count - 27);
}

}  // namespace

std::string Pack(std::string_view cells) {
  std::string packed;
  size_t runs = 0;
  for (size_t i = 0; i < cells.size();) {
    size_t length = 1;
    // Longer runs split: 60 equal cells give 'z' and then 'H' for the remaining 8.
    while (i + length < cells.size() && length < kLongestRun && cells[i + length] == cells[i])
      ++length;
    if (runs > 0 && runs % kRunsPerGroup == 0) packed += ' ';
    packed += CountLetter(length);
    packed += cells[i];
    ++runs;
    i += length;
  }
  return packed;
}

}  // namespace worldgen
