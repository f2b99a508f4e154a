// A single-channel picture of coverage (0 outside, 1 inside), for words and
// smooth shapes, with the distance field that heavy outlines are cut from.
#pragma once

#include <cstddef>
#include <vector>

struct CoverageMask {
  int width = 0;
  int height = 0;
  std::vector<float> value;

  CoverageMask() = default;
  CoverageMask(int w, int h) : width(w), height(h), value(static_cast<std::size_t>(w) * h, 0.0f) {}
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : value[static_cast<std::size_t>(y) * width + x];
  }
  float& operator()(int x, int y) { return value[static_cast<std::size_t>(y) * width + x]; }
};

// For every pixel, the distance in pixels to the nearest pixel at least half covered.
std::vector<float> DistanceToInk(const CoverageMask& mask);

// The mask grown by `radius` pixels with a smooth edge, for outlines.
CoverageMask Dilated(const CoverageMask& mask, float radius);
