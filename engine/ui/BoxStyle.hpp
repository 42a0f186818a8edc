#pragma once
// A flat box style: background, per-side border widths, per-corner radii, content
// margins and a soft shadow. Plain data; the canvas draws it with one shader.

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"

namespace eng {

struct Sides {
  float left = 0, top = 0, right = 0, bottom = 0;
  static constexpr Sides all(float v) { return {v, v, v, v}; }
  static constexpr Sides symmetric(float horizontal, float vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  friend constexpr bool operator==(const Sides&, const Sides&) = default;
};

struct Corners {
  float top_left = 0, top_right = 0, bottom_right = 0, bottom_left = 0;
  static constexpr Corners all(float v) { return {v, v, v, v}; }
  constexpr bool any() const { return top_left > 0 || top_right > 0 || bottom_right > 0 || bottom_left > 0; }
  constexpr Corners scaled(float s) const { return {top_left * s, top_right * s, bottom_right * s, bottom_left * s}; }
  friend constexpr bool operator==(const Corners&, const Corners&) = default;
};

struct BoxStyle {
  Color background{0, 0, 0, 0};
  Color border{0, 0, 0, 0};
  Sides border_width;
  Corners corner_radius;
  Sides content_margin;
  Color shadow_color{0, 0, 0, 0};
  float shadow_size = 0;
  Vec2 shadow_offset{0, 0};
  bool draw_center = true;  // off: only the border (and shadow) are drawn

  // Same border on every side and radius on every corner.
  static BoxStyle flat(Color background, Color border = {0, 0, 0, 0}, float radius = 0, float border_width = 0,
                       Sides margins = {}) {
    BoxStyle s;
    s.background = background;
    s.border = border;
    s.border_width = Sides::all(border_width);
    s.corner_radius = Corners::all(radius);
    s.content_margin = margins;
    return s;
  }
  BoxStyle& with_shadow(Color color, float size, Vec2 offset) {
    shadow_color = color;
    shadow_size = size;
    shadow_offset = offset;
    return *this;
  }
  // The rectangle left for content inside `outer`.
  Rect content_rect(const Rect& outer) const {
    return {outer.x + content_margin.left, outer.y + content_margin.top,
            std::max(0.f, outer.w - content_margin.left - content_margin.right),
            std::max(0.f, outer.h - content_margin.top - content_margin.bottom)};
  }
  bool visible() const {
    const bool has_border = border.a > 0 && (border_width.left > 0 || border_width.top > 0 ||
                                             border_width.right > 0 || border_width.bottom > 0);
    return (draw_center && background.a > 0) || has_border || (shadow_color.a > 0 && shadow_size > 0);
  }
  friend bool operator==(const BoxStyle&, const BoxStyle&) = default;
};

}  // namespace eng
