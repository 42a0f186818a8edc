#include "engine/scene/PickArea.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

struct Span {
  float enter, exit;
};

// Ray against the box |p| <= h (slabs).
std::optional<Span> slab(const Vec3& o, const Vec3& d, const Vec3& h) {
  float t0 = std::numeric_limits<float>::lowest(), t1 = std::numeric_limits<float>::max();
  for (int a = 0; a < 3; ++a) {
    if (std::abs(d[a]) < 1e-12f) {
      if (o[a] < -h[a] || o[a] > h[a]) return std::nullopt;
      continue;
    }
    float n = (-h[a] - o[a]) / d[a], f = (h[a] - o[a]) / d[a];
    if (n > f) std::swap(n, f);
    t0 = std::max(t0, n);
    t1 = std::min(t1, f);
    if (t0 > t1) return std::nullopt;
  }
  return Span{t0, t1};
}

// Roots of a t² + b t + c = 0 as a span; nothing when there are none.
std::optional<Span> quadratic(float a, float b, float c) {
  if (a < 1e-12f) return std::nullopt;
  const float disc = b * b - 4.f * a * c;
  if (disc < 0.f) return std::nullopt;
  const float s = std::sqrt(disc);
  return Span{(-b - s) / (2.f * a), (-b + s) / (2.f * a)};
}

std::optional<Span> cylinder(const Vec3& o, const Vec3& d, float r, float hh) {
  // Infinite cylinder about y, then clipped by the two cap planes.
  Span side{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
  const float a = d.x * d.x + d.z * d.z;
  if (a < 1e-12f) {
    if (o.x * o.x + o.z * o.z > r * r) return std::nullopt;
  } else {
    auto q = quadratic(a, 2.f * (o.x * d.x + o.z * d.z), o.x * o.x + o.z * o.z - r * r);
    if (!q) return std::nullopt;
    side = *q;
  }
  Span caps{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
  if (std::abs(d.y) < 1e-12f) {
    if (o.y < -hh || o.y > hh) return std::nullopt;
  } else {
    float n = (-hh - o.y) / d.y, f = (hh - o.y) / d.y;
    if (n > f) std::swap(n, f);
    caps = {n, f};
  }
  const Span s{std::max(side.enter, caps.enter), std::min(side.exit, caps.exit)};
  if (s.enter > s.exit) return std::nullopt;
  return s;
}

}  // namespace

std::optional<float> PickArea::intersect(const Ray& ray) const {
  // Work in the shape's own space, where it is axis-aligned and centred; the ray's
  // parameter is the same in both spaces because the direction is carried over unscaled.
  const Mat4 inv = glm::inverse(global_transform());
  const Vec3 o = Vec3(inv * Vec4(ray.origin, 1.f));
  const Vec3 d = Vec3(inv * Vec4(ray.direction, 0.f));
  std::optional<Span> span;
  switch (shape) {
    case PickShape::Box:
      span = slab(o, d, glm::abs(box_size) * 0.5f);
      break;
    case PickShape::Sphere:
      span = quadratic(glm::dot(d, d), 2.f * glm::dot(o, d), glm::dot(o, o) - radius * radius);
      break;
    case PickShape::Cylinder:
      span = cylinder(o, d, std::abs(radius), std::abs(height) * 0.5f);
      break;
  }
  if (!span || span->exit < 0.f) return std::nullopt;
  return std::max(span->enter, 0.f);
}

}  // namespace eng
