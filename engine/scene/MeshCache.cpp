#include "engine/scene/MeshCache.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {
enum Shape { Box = 1, Cylinder, Sphere, Torus, Tube };

// Counts are keyed as they are built, so 2 and 3 segments (both built as 3) share a mesh.
int segments(int n, int lo) { return Mesh::clamp_segments(n, lo); }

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

MeshPtr MeshCache::box(const Vec3& size) {
  const Vec3 s = glm::abs(size);
  return get({Box, {s.x, s.y, s.z, 0.f}, {0, 0}}, [&] { return Mesh::box(s); });
}

MeshPtr MeshCache::cylinder(float top_radius, float bottom_radius, float height,
                            int radial_segments) {
  const int n = segments(radial_segments, 3);
  return get({Cylinder, {top_radius, bottom_radius, height, 0.f}, {n, 0}},
             [&] { return Mesh::cylinder(top_radius, bottom_radius, height, n); });
}

MeshPtr MeshCache::sphere(float radius, float height, int radial_segments, int rings) {
  const int n = segments(radial_segments, 3), m = segments(rings, 2);
  return get({Sphere, {radius, height, 0.f, 0.f}, {n, m}},
             [&] { return Mesh::sphere(radius, height, n, m); });
}

MeshPtr MeshCache::torus(float inner_radius, float outer_radius, int rings, int ring_segments) {
  const int n = segments(rings, 3), m = segments(ring_segments, 3);
  return get({Torus, {inner_radius, outer_radius, 0.f, 0.f}, {n, m}},
             [&] { return Mesh::torus(inner_radius, outer_radius, n, m); });
}

MeshPtr MeshCache::tube(float radius, float height, int radial_segments) {
  const int n = segments(radial_segments, 3);
  return get({Tube, {radius, height, 0.f, 0.f}, {n, 0}},
             [&] { return Mesh::tube(radius, height, n); });
}

}  // namespace eng
