#pragma once
// Colours are authored in sRGB; lighting and blending of light need them linear.

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"

#include <cmath>

namespace eng {

inline float srgb_to_linear(float c) {
  if (c <= 0.04045f) return c / 12.92f;
  return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Red, green and blue made linear; alpha stays as it is.
inline Vec4 to_linear(const Color& c) {
  return {srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b), c.a};
}

inline Vec3 to_linear_rgb(const Color& c) {
  return {srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b)};
}

}  // namespace eng
