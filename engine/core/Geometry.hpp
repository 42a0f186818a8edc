#pragma once
// 2D rectangles; vectors and matrices come from glm.

#include <glm/glm.hpp>

#include <algorithm>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  constexpr float right() const { return x + w; }
  constexpr float bottom() const { return y + h; }
  Vec2 position() const { return {x, y}; }
  Vec2 size() const { return {w, h}; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool contains(float px, float py) const {
    return px >= x && py >= y && px < x + w && py < y + h;
  }
  bool contains(Vec2 p) const { return contains(p.x, p.y); }
  constexpr bool empty() const { return w <= 0 || h <= 0; }
  // The overlap of two rectangles (zero-sized when they do not meet).
  Rect intersect(const Rect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng
