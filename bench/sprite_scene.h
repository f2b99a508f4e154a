// The scene both sides of the SDL2 comparison draw: 5,000 rotated 72 x 72
// sprites from one 576 x 576 sheet, the same places, turns and frames every
// run, and the way both sides time a frame.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

namespace scene {

constexpr int kSprites = 5000;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrameSide = 72;
constexpr int kSheetSide = 576;
constexpr int kSheetFrames = (kSheetSide / kFrameSide) * (kSheetSide / kFrameSide);
constexpr int kWarmUpFrames = 20;
constexpr int kFrames = 300;

struct Sprite {
  float x, y, rotation;
  int frame;
};

// Draws in 0 <= u < 1 from a fixed linear congruential sequence, so every
// run of a bench draws the same.
struct Sequence {
  uint32_t seed = 12345;
  float operator()() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  }
};

inline std::vector<Sprite> Sprites() {
  Sequence next;
  std::vector<Sprite> sprites(kSprites);
  for (Sprite& s : sprites) {
    s.x = next() * kWidth;
    s.y = next() * kHeight;
    s.rotation = next() * 360;
    s.frame = static_cast<int>(next() * kSheetFrames);
  }
  return sprites;
}

// Opaque noise with a clear border in every frame, RGBA.
inline std::vector<uint8_t> SheetPixels() {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSheetSide) * kSheetSide * 4);
  for (int y = 0; y < kSheetSide; ++y) {
    for (int x = 0; x < kSheetSide; ++x) {
      uint8_t* p = rgba.data() + (static_cast<size_t>(y) * kSheetSide + x) * 4;
      const bool border = x % kFrameSide < 4 || y % kFrameSide < 4;
      const uint32_t noise = (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) * 2654435761u;
      p[0] = static_cast<uint8_t>(noise >> 24);
      p[1] = static_cast<uint8_t>(noise >> 16);
      p[2] = static_cast<uint8_t>(noise >> 8);
      p[3] = border ? 0 : 255;
      if (border) p[0] = p[1] = p[2] = 0;
    }
  }
  return rgba;
}

inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Times `frame` (draw and present) after a warm-up and prints the medians as
// "<name> cpu <ms> wall <ms>", the line bench/sdl_pair.sh reads.
template <typename Frame>
void TimeFrames(const char* name, Frame frame) {
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  std::vector<double> cpu, wall;
  for (int i = 0; i < kFrames; ++i) {
    const double c = ThreadCpuSeconds();
    const double w = WallSeconds();
    frame();
    cpu.push_back((ThreadCpuSeconds() - c) * 1000.0);
    wall.push_back((WallSeconds() - w) * 1000.0);
  }
  std::printf("%s cpu %.3f wall %.3f\n", name, Median(cpu), Median(wall));
}

}  // namespace scene
