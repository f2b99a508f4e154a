// Angles in the game are degrees; these are the trigonometry helpers that
// take and give them.
#pragma once

#include <cmath>

namespace vorn {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

inline float SinDeg(float degrees) { return std::sin(degrees * kDegToRad); }
inline float CosDeg(float degrees) { return std::cos(degrees * kDegToRad); }
inline float Atan2Deg(float y, float x) { return std::atan2(y, x) * kRadToDeg; }

}  // namespace vorn
