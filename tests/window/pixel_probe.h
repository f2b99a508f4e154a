// Reading colours back from a screenshot of the test window.
#pragma once

#include <cstdlib>
#include <initializer_list>

#include <gtest/gtest.h>

#include "glfw_host.h"

namespace glfwhost {

struct Rgb {
  int r, g, b;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
// Rounding of 8-bit blending differs by one between drivers.
constexpr int kTolerance = 2;

// Reads red from the low byte, then green, then blue, and ignores the top byte. It passes when
// each channel is within kTolerance, and a failure names the pixel and both colours.
inline ::testing::AssertionResult Shows(const Screenshot& shot, int x, int y, Rgb want) {
  const uint32_t p = shot.At(x, y);
  const Rgb got{static_cast<int>(p & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                static_cast<int>(p >> 16 & 0xFF)};
  if (std::abs(got.r - want.r) <= kTolerance && std::abs(got.g - want.g) <= kTolerance &&
      std::abs(got.b - want.b) <= kTolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got.r
                                       << ", " << got.g << ", " << got.b << "), not (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

// One pixel to check, in window coordinates, with the colour expected there.
struct Probe {
  int x, y;
  Rgb colour;
};

// Each probe has its own EXPECT_TRUE, so one wrong pixel does not stop the rest from being checked
// and reported.
inline void ExpectShows(const Screenshot& shot, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) EXPECT_TRUE(Shows(shot, p.x, p.y, p.colour));
}

}  // namespace glfwhost
