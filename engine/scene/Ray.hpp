#pragma once
// A half-line from an origin along a unit direction, and its meeting with the ground.

#include "engine/core/Geometry.hpp"

#include <cmath>
#include <optional>

namespace eng {

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0, 0, -1};  // unit length

  Vec3 at(float t) const { return origin + direction * t; }
};

// Where the ray meets the horizontal plane y = height; nothing when it runs parallel to
// it (|direction.y| below 1e-4) or the plane lies behind the origin.
inline std::optional<Vec3> intersect_ground(const Ray& ray, float height = 0.f) {
  if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
  const float t = (height - ray.origin.y) / ray.direction.y;
  if (t < 0.f) return std::nullopt;
  Vec3 p = ray.at(t);
  p.y = height;
  return p;
}

}  // namespace eng
