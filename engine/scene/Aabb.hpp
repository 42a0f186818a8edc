#pragma once
// Axis-aligned bounding box. A default box is empty (min above max) and grows by points.

#include "engine/core/Geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

struct Aabb {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};

  static Aabb from_center_extents(const Vec3& c, const Vec3& half) { return {c - half, c + half}; }

  bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }

  void grow(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void grow(const Aabb& b) {
    if (b.empty()) return;
    min = glm::min(min, b.min);
    max = glm::max(max, b.max);
  }
  // The box around this box after a transform (exact for the corners).
  Aabb transformed(const Mat4& m) const {
    if (empty()) return {};
    const Vec3 c = Vec3(m * Vec4(center(), 1.f));
    const Vec3 e = extents();
    const Vec3 half{
        std::abs(m[0][0]) * e.x + std::abs(m[1][0]) * e.y + std::abs(m[2][0]) * e.z,
        std::abs(m[0][1]) * e.x + std::abs(m[1][1]) * e.y + std::abs(m[2][1]) * e.z,
        std::abs(m[0][2]) * e.x + std::abs(m[1][2]) * e.y + std::abs(m[2][2]) * e.z};
    return {c - half, c + half};
  }
};

}  // namespace eng
