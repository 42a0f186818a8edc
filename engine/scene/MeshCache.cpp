#include "engine/scene/MeshCache.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {
enum Shape { Box = 1, Cylinder, Sphere, Torus, Tube };
// Unit shapes have keys of their own, apart from the sized shapes they are stretched to.
constexpr int kUnit = 100;

// Counts are keyed as they are built, so 2 and 3 segments (both built as 3) share a mesh.
int segments(int n, int lo) { return Mesh::clamp_segments(n, lo); }

// Stretches below this are flat: they keep a mesh of their own, whose normals stay exact.
constexpr float kMinScale = 1e-6f;

// Keys compare and hash alike: -0 becomes 0 and a NaN becomes 0 (as the shapes read it).
float key_value(float f) { return std::isnan(f) ? 0.f : f + 0.f; }
}  // namespace

std::size_t MeshCache::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(static_cast<std::uint64_t>(k.shape));
  for (float f : k.f) mix(std::bit_cast<std::uint32_t>(f));
  for (int i : k.i) mix(static_cast<std::uint32_t>(i));
  return static_cast<std::size_t>(h);
}

template <class Make>
MeshPtr MeshCache::get(Key key, Make&& make) {
  for (float& f : key.f) f = key_value(f);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  auto mesh = std::make_shared<const Mesh>(make());
  meshes_.emplace(key, mesh);
  return mesh;
}

template <class MakeUnit, class Make>
MeshPtr MeshCache::stretched(const Key& key, const Key& unit_key, const Vec3& scale,
                             MakeUnit&& make_unit, Make&& make) {
  const bool stretchable = scale.x > kMinScale && scale.y > kMinScale && scale.z > kMinScale &&
                           std::isfinite(scale.x + scale.y + scale.z);
  if (!stretchable) return get(key, make);
  return get(key, [&] { return Mesh(get(unit_key, make_unit), scale); });
}

MeshPtr MeshCache::box(const Vec3& size) {
  const Vec3 s = glm::abs(size);
  return stretched({Box, {s.x, s.y, s.z, 0.f}, {0, 0}}, {kUnit + Box, {1.f, 1.f, 1.f, 0.f}, {0, 0}}, s,
                   [] { return Mesh::box(Vec3(1.f)); }, [&] { return Mesh::box(s); });
}

MeshPtr MeshCache::cylinder(float top_radius, float bottom_radius, float height,
                            int radial_segments) {
  const int n = segments(radial_segments, 3);
  // One unit frustum per taper: the wider end has radius 1, the height is 1.
  const float rt = std::max(0.f, top_radius), rb = std::max(0.f, bottom_radius);
  const float r = std::max(rt, rb);
  const float ut = r > 0.f ? rt / r : 0.f, ub = r > 0.f ? rb / r : 0.f;
  return stretched({Cylinder, {top_radius, bottom_radius, height, 0.f}, {n, 0}},
                   {kUnit + Cylinder, {ut, ub, 1.f, 0.f}, {n, 0}}, {r, std::abs(height), r},
                   [&] { return Mesh::cylinder(ut, ub, 1.f, n); },
                   [&] { return Mesh::cylinder(top_radius, bottom_radius, height, n); });
}

MeshPtr MeshCache::sphere(float radius, float height, int radial_segments, int rings) {
  const int n = segments(radial_segments, 3), m = segments(rings, 2);
  return stretched({Sphere, {radius, height, 0.f, 0.f}, {n, m}}, {kUnit + Sphere, {1.f, 2.f, 0.f, 0.f}, {n, m}},
                   {std::abs(radius), std::abs(height) * 0.5f, std::abs(radius)},
                   [&] { return Mesh::sphere(1.f, 2.f, n, m); },
                   [&] { return Mesh::sphere(radius, height, n, m); });
}

MeshPtr MeshCache::torus(float inner_radius, float outer_radius, int rings, int ring_segments) {
  const int n = segments(rings, 3), m = segments(ring_segments, 3);
  // One unit ring per thickness: the outer radius is 1.
  const float hi = std::max(std::abs(inner_radius), std::abs(outer_radius));
  const float lo = std::min(std::abs(inner_radius), std::abs(outer_radius));
  const float u = hi > 0.f ? lo / hi : 0.f;
  return stretched({Torus, {inner_radius, outer_radius, 0.f, 0.f}, {n, m}}, {kUnit + Torus, {u, 1.f, 0.f, 0.f}, {n, m}},
                   Vec3(hi), [&] { return Mesh::torus(u, 1.f, n, m); },
                   [&] { return Mesh::torus(inner_radius, outer_radius, n, m); });
}

MeshPtr MeshCache::tube(float radius, float height, int radial_segments) {
  const int n = segments(radial_segments, 3);
  const float r = std::abs(radius);
  return stretched({Tube, {radius, height, 0.f, 0.f}, {n, 0}}, {kUnit + Tube, {1.f, 1.f, 0.f, 0.f}, {n, 0}},
                   {r, std::abs(height), r}, [&] { return Mesh::tube(1.f, 1.f, n); },
                   [&] { return Mesh::tube(radius, height, n); });
}

}  // namespace eng
