/*
 * Builds indexed triangle meshes for boxes, cylinders and cones, ellipsoids and tori, and makes
 * scaled copies of an existing mesh. Each shape fills a vertex and an index list and hands them to
 * the first constructor, which computes the bounds. Triangles wind counter-clockwise seen from
 * outside. Round shapes repeat their first column of vertices at the full turn, so the index
 * arithmetic never has to wrap around.
 */
#include "engine/scene/Mesh.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Splits a quad along its br-tl diagonal; both triangles are counter-clockwise when the corners
// lie as their names say.
void quad(std::vector<std::uint32_t>& idx, std::uint32_t bl, std::uint32_t br, std::uint32_t tl,
          std::uint32_t tr) {
  idx.insert(idx.end(), {bl, br, tl, tl, br, tr});
}

}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
  // Reads the member, because the parameter has been moved from. Without vertices the bounds stay
  // empty.
  for (const auto& v : vertices_) bounds_.grow(v.position);
}

// `unit` must not be null, and its indices must be copied before it is moved into unit_. That
// order follows the member declarations in the class, not this list.
Mesh::Mesh(MeshPtr unit, const Vec3& scale)
    : indices_(unit->indices()), unit_(std::move(unit)), unit_scale_(scale) {
  vertices_.reserve(unit_->vertices().size());
  for (const MeshVertex& v : unit_->vertices()) {
    // Normals are divided by the scale so that they stay perpendicular to the stretched surface:
    // with scale (2, 1, 1), (0.71, 0.71, 0) becomes (0.45, 0.89, 0). No component of the scale may
    // be 0, or the division gives infinities or NaN.
    vertices_.push_back({v.position * scale, glm::normalize(v.normal / scale)});
    bounds_.grow(vertices_.back().position);
  }
}

Mesh Mesh::box(const Vec3& size) {
  const Vec3 h = glm::abs(size) * 0.5f;
  struct Face {
    Vec3 n, u, v;
  };
  // In each row u x v = n, which makes the corner order below counter-clockwise from outside; a
  // new or edited row must keep this.
  static constexpr Face faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  std::vector<MeshVertex> verts;
  std::vector<std::uint32_t> idx;
  verts.reserve(24);
  idx.reserve(36);
  for (const Face& f : faces) {
    const auto base = static_cast<std::uint32_t>(verts.size());
    // Each axis vector picks out its own half size. For size (2, 4, 6) the +x face has c = (1, 0,
    // 0), u = (0, 0, -3) and v = (0, 2, 0), so its first corner is (1, -2, 3). Faces share no
    // vertices, which keeps their normals flat.
    const Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
    verts.push_back({c - u - v, f.n});
    verts.push_back({c + u - v, f.n});
    verts.push_back({c + u + v, f.n});
    verts.push_back({c - u + v, f.n});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return Mesh(std::move(verts), std::move(idx));
}

Mesh Mesh::cylinder(float top_radius, float bottom_radius, float height, int radial_segments,
                    bool caps) {
  const int n = Mesh::clamp_segments(radial_segments, 3);
  const float rt = std::max(0.f, top_radius), rb = std::max(0.f, bottom_radius);
  const float hh = std::abs(height) * 0.5f;
  // Side normals lean outward by the slope of a frustum.
  const float slope = height != 0.f ? (rb - rt) / std::abs(height) : 0.f;
  std::vector<MeshVertex> verts;
  std::vector<std::uint32_t> idx;
  // Bottom and top vertices alternate, so column i holds indices 2i and 2i + 1. The angle starts
  // at +z and turns towards +x. A cone with bottom radius 1, top radius 0 and height 1 has slope
  // 1, so its normals rise at 45 degrees.
  for (int i = 0; i <= n; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
    const float s = std::sin(a), c = std::cos(a);
    const Vec3 normal = glm::normalize(Vec3(s, slope, c));
    verts.push_back({{rb * s, -hh, rb * c}, normal});
    verts.push_back({{rt * s, hh, rt * c}, normal});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
    const std::uint32_t bl = 2 * i, br = 2 * i + 2, tl = 2 * i + 1, tr = 2 * i + 3;
    // A ring of radius 0 is a point: its half of the quad has no area.
    if (rb > 0.f) idx.insert(idx.end(), {bl, br, tl});
    if (rt > 0.f) idx.insert(idx.end(), {tl, br, tr});
  }
  // A cap has vertices of its own, as its normals point straight up or down while those of the
  // side point outward. The bottom one reverses its triangles to face down.
  auto cap = [&](float r, float y, float ny) {
    if (!caps || r <= 0.f) return;
    const auto center = static_cast<std::uint32_t>(verts.size());
    verts.push_back({{0, y, 0}, {0, ny, 0}});
    for (int i = 0; i <= n; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
      verts.push_back({{r * std::sin(a), y, r * std::cos(a)}, {0, ny, 0}});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
      const std::uint32_t a = center + 1 + i, b = a + 1;
      if (ny > 0) {
        idx.insert(idx.end(), {center, a, b});
      } else {
        idx.insert(idx.end(), {center, b, a});
      }
    }
  };
  cap(rt, hh, 1.f);
  cap(rb, -hh, -1.f);
  return Mesh(std::move(verts), std::move(idx));
}

Mesh Mesh::sphere(float radius, float height, int radial_segments, int rings) {
  const int n = Mesh::clamp_segments(radial_segments, 3);
  const int m = Mesh::clamp_segments(rings, 2);
  const float r = std::abs(radius), hh = std::abs(height) * 0.5f;
  // Normals of an ellipsoid follow the gradient (x / r², y / hh², z / r²).
  const float gx = r > 0 ? 1.f / (r * r) : 0.f, gy = hh > 0 ? 1.f / (hh * hh) : 0.f;
  std::vector<MeshVertex> verts;
  std::vector<std::uint32_t> idx;
  for (int j = 0; j <= m; ++j) {
    const float phi = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(m);
    const float y = std::cos(phi), ring = std::sin(phi);
    for (int i = 0; i <= n; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
      const Vec3 p{r * ring * std::sin(a), hh * y, r * ring * std::cos(a)};
      Vec3 g{p.x * gx, p.y * gy, p.z * gx};
      // The gradient vanishes where a zero radius or height has flattened the shape; normalizing
      // it would give NaN, so the normal points up or down instead.
      if (glm::length(g) <= 0.f) g = Vec3(0, y >= 0 ? 1.f : -1.f, 0);
      verts.push_back({p, glm::normalize(g)});
    }
  }
  const auto row = static_cast<std::uint32_t>(n + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(m); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
      const std::uint32_t tl = j * row + i, tr = tl + 1, bl = tl + row, br = bl + 1;
      // Rows run from the top pole down. At a pole the whole row falls on one point, so one
      // triangle of each quad has no area and is left out: the first row keeps only this one, the
      // last row only the next. That makes 2 * n * (m - 1) triangles in all.
      if (j + 1 < static_cast<std::uint32_t>(m)) idx.insert(idx.end(), {tl, bl, br});
      if (j > 0) idx.insert(idx.end(), {tl, br, tr});
    }
  }
  return Mesh(std::move(verts), std::move(idx));
}

Mesh Mesh::torus(float inner_radius, float outer_radius, int rings, int ring_segments) {
  const int n = Mesh::clamp_segments(rings, 3);
  const int m = Mesh::clamp_segments(ring_segments, 3);
  const float lo = std::min(std::abs(inner_radius), std::abs(outer_radius));
  const float hi = std::max(std::abs(inner_radius), std::abs(outer_radius));
  // The radii may come in either order. With 0.5 and 1 the tube's centre runs at 0.75 from the y
  // axis and the tube is 0.25 thick in radius, so d goes from 0.5 to 1.
  const float major = (lo + hi) * 0.5f, minor = (hi - lo) * 0.5f;
  std::vector<MeshVertex> verts;
  std::vector<std::uint32_t> idx;
  for (int i = 0; i <= n; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
    const float sa = std::sin(a), ca = std::cos(a);
    for (int j = 0; j <= m; ++j) {
      const float b = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(m);
      const float sb = std::sin(b), cb = std::cos(b);
      const float d = major + minor * cb;
      // The normal is the direction from the tube's centre to the vertex, already of unit length.
      verts.push_back({{d * sa, minor * sb, d * ca}, {cb * sa, sb, cb * ca}});
    }
  }
  const auto col = static_cast<std::uint32_t>(m + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(m); ++j) {
      // One step along i goes around the y axis (right, seen from outside) and one along j goes
      // around the tube (up on its outer side), which gives quad the corners it expects.
      const std::uint32_t bl = i * col + j, br = bl + col;
      quad(idx, bl, br, bl + 1, br + 1);
    }
  }
  return Mesh(std::move(verts), std::move(idx));
}

}  // namespace eng
