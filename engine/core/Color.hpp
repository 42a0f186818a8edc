#pragma once
// Linear RGBA colour with components in 0..1 (alpha 1 is opaque).

#include <algorithm>
#include <cstdint>

namespace eng {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // 0xRRGGBB or 0xRRGGBBAA written as the eight-digit form.
  static constexpr Color hex(std::uint32_t rrggbbaa) {
    return {static_cast<float>((rrggbbaa >> 24) & 0xFF) / 255.f,
            static_cast<float>((rrggbbaa >> 16) & 0xFF) / 255.f,
            static_cast<float>((rrggbbaa >> 8) & 0xFF) / 255.f,
            static_cast<float>(rrggbbaa & 0xFF) / 255.f};
  }

  // Towards black / white by `amount` (0..1), alpha kept.
  constexpr Color darkened(float amount) const {
    return {r * (1 - amount), g * (1 - amount), b * (1 - amount), a};
  }
  constexpr Color lightened(float amount) const {
    return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
  }
  constexpr Color lerp(const Color& to, float t) const {
    return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
  }
  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color faded(float opacity) const { return {r, g, b, a * opacity}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace eng
