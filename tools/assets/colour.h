// Straight-alpha RGBA colour and the few ways the painters combine colours.
#pragma once

#include <algorithm>
#include <cstdint>

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba kClear{0, 0, 0, 0};

constexpr uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

constexpr Rgba WithAlpha(Rgba c, float alpha) {
  return {c.r, c.g, c.b, ToByte(alpha * 255.0f)};
}

// Blend of two colours, alpha included; t = 0 gives a, t = 1 gives b.
constexpr Rgba Mix(Rgba a, Rgba b, float t) {
  auto lerp = [t](uint8_t x, uint8_t y) { return ToByte(x + (y - x) * t); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// `src` painted over `dst` with src's alpha scaled by `coverage`.
constexpr Rgba Over(Rgba dst, Rgba src, float coverage = 1.0f) {
  const float sa = src.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
  if (sa <= 0.0f) return dst;
  const float da = dst.a / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  auto channel = [&](uint8_t s, uint8_t d) {
    return ToByte((s * sa + d * da * (1.0f - sa)) / oa);
  };
  return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
          ToByte(oa * 255.0f)};
}
