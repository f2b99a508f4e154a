/*
 * Finds each pixel's Euclidean distance to the nearest pixel of at least half coverage. A
 * one-dimensional squared-distance pass runs down every column, a second runs along every row on
 * those results, and the root is taken last. Dilated turns that distance into a soft-edged grown
 * mask for outlines.
 */
#include "coverage_mask.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The exact one-dimensional squared distance transform of Felzenszwalb and
// Huttenlocher: the lower envelope of parabolas rooted at every sample.
void Transform1D(const std::vector<float>& f, std::vector<float>& d) {
  const int n = static_cast<int>(f.size());
  constexpr float kInf = std::numeric_limits<float>::infinity();
  std::vector<int> v(n);
  std::vector<float> z(n + 1);
  int k = 0;
  v[0] = 0;
  z[0] = -kInf;
  z[1] = kInf;
  auto meet = [&](int q, int p) {
    return ((f[q] + q * q) - (f[p] + p * p)) / (2.0f * (q - p));
  };
  for (int q = 1; q < n; ++q) {
    if (f[q] == kInf) continue;
    // Until the first inked sample there is no parabola to compete with.
    if (f[v[0]] == kInf) {
      v[0] = q;
      continue;
    }
    // Drops parabolas the new one hides before their start, then records where the new one takes
    // over.
    float s = meet(q, v[k]);
    while (s <= z[k]) s = meet(q, v[--k]);
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kInf;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const float dq = static_cast<float>(q - v[k]);
    // A line with no ink keeps every sample infinite.
    d[q] = f[v[k]] == kInf ? kInf : dq * dq + f[v[k]];
  }
}

}  // namespace

std::vector<float> DistanceToInk(const CoverageMask& mask) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const int w = mask.width, h = mask.height;
  std::vector<float> grid(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = mask.value[i] >= 0.5f ? 0.0f : kInf;
  std::vector<float> line, out;
  line.resize(h);
  out.resize(h);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) line[y] = grid[static_cast<size_t>(y) * w + x];
    Transform1D(line, out);
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = out[y];
  }
  line.resize(w);
  out.resize(w);
  for (int y = 0; y < h; ++y) {
    std::copy_n(grid.begin() + static_cast<std::ptrdiff_t>(y) * w, w, line.begin());
    Transform1D(line, out);
    // The root waits for the row pass, since the column results must be added as squares.
    for (int x = 0; x < w; ++x) grid[static_cast<size_t>(y) * w + x] = std::sqrt(out[x]);
  }
  return grid;
}

CoverageMask Dilated(const CoverageMask& mask, float radius) {
  const std::vector<float> distance = DistanceToInk(mask);
  CoverageMask out(mask.width, mask.height);
  for (size_t i = 0; i < out.value.size(); ++i)
    out.value[i] = std::max(mask.value[i], std::clamp(radius + 0.5f - distance[i], 0.0f, 1.0f));
  return out;
}
