#pragma once
// Triangle mesh data (positions, normals, indices) and the primitive shapes the models are
// assembled from. Meshes are immutable once built and shared through MeshPtr; front faces
// wind counter-clockwise seen from outside.

#include "engine/core/Geometry.hpp"
#include "engine/scene/Aabb.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

class Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

class Mesh {
 public:
  Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
  // The unit mesh stretched by a scale whose parts are all above zero (normals follow the
  // stretch). The renderer draws the unit mesh in its place with the scale folded into
  // the object's transform, so shapes that differ only in size share one mesh.
  Mesh(MeshPtr unit, const Vec3& scale);

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t triangle_count() const { return indices_.size() / 3; }
  const Aabb& bounds() const { return bounds_; }
  // The mesh this one stretches, or null; and the stretch.
  const MeshPtr& unit() const { return unit_; }
  const Vec3& unit_scale() const { return unit_scale_; }

  // A box of the given extents centred on the origin, flat faces.
  static Mesh box(const Vec3& size);
  // A cylinder or cone frustum along y, centred on the origin; a radius of 0 gives a point
  // (top 0: a cone). Sides are smooth, caps flat; `caps` false leaves the ends open.
  static Mesh cylinder(float top_radius, float bottom_radius, float height, int radial_segments,
                       bool caps = true);
  // An ellipsoid of the radius across and the height along y, with radial segments and
  // rings (bands of latitude), smooth.
  static Mesh sphere(float radius, float height, int radial_segments, int rings);
  // A ring lying in the xz plane between the inner and outer radius, its tube round:
  // `rings` steps around the ring, `ring_segments` steps around the tube.
  static Mesh torus(float inner_radius, float outer_radius, int rings, int ring_segments);
  // An open tube (no caps) of the radius and height along y, centred on the origin.
  static Mesh tube(float radius, float height, int radial_segments) {
    return cylinder(radius, radius, height, radial_segments, false);
  }

  // Segment counts are kept in a range that gives a closed shape and bounded memory.
  static int clamp_segments(int n, int minimum) { return std::clamp(n, minimum, 512); }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Aabb bounds_;
  MeshPtr unit_;
  Vec3 unit_scale_{1.f};
};

}  // namespace eng
