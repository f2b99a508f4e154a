#include "blur.h"

#include <algorithm>
#include <vector>

namespace worldgen {
namespace {

// Means over a sliding window along one line of cells; `at(i)` is cell i of the line.
template <typename At>
void BlurLine(At at, int radius, std::vector<float>& line) {
  for (int i = 0; i < kSize; ++i) line[i] = at(i);
  float sum = 0;
  int count = 0;
  for (int i = 0; i < radius && i < kSize; ++i, ++count) sum += line[i];
  for (int i = 0; i < kSize; ++i) {
    if (i + radius < kSize) {
      sum += line[i + radius];
      ++count;
    }
    if (i - radius - 1 >= 0) {
      sum -= line[i - radius - 1];
      --count;
    }
    at(i) = sum / count;
  }
}

}  // namespace

void BoxBlur(Grid<float>& field, int radius) {
  std::vector<float> line(kSize);
  for (int y = 0; y < kSize; ++y)
    BlurLine([&field, y](int x) -> float& { return field.at(x, y); }, radius, line);
  for (int x = 0; x < kSize; ++x)
    BlurLine([&field, x](int y) -> float& { return field.at(x, y); }, radius, line);
}

}  // namespace worldgen
