#include "engine/scene/Mesh.hpp"
#include "engine/scene/MeshCache.hpp"
#include "tests/support/CaseName.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using eng::Mesh;
using eng::Vec3;

struct ShapeCase {
  std::string name;
  std::function<Mesh()> make;
  Vec3 bounds_min, bounds_max;
  std::size_t triangles;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every triangle must wind counter-clockwise seen from the side its normals point to,
// else face culling would remove the outside; normals must be unit length; the bounds
// must be the shape's.
TEST_P(PrimitiveShapes, WindOutwardWithUnitNormalsAndExactBounds) {
  const auto& c = GetParam();
  const Mesh mesh = c.make();
  EXPECT_EQ(mesh.triangle_count(), c.triangles);
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    ASSERT_LT(idx[t + 2], v.size());
    const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
    const Vec3 face = glm::cross(b - a, d - a);
    const Vec3 n = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
    ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << t / 3;
    EXPECT_GT(glm::dot(face, n), 0.f) << "triangle " << t / 3 << " winds inward";
  }
  for (const auto& vert : v) EXPECT_NEAR(glm::length(vert.normal), 1.f, 1e-4f);
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(mesh.bounds().min[a], c.bounds_min[a], 1e-4f) << "axis " << a;
    EXPECT_NEAR(mesh.bounds().max[a], c.bounds_max[a], 1e-4f) << "axis " << a;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveShapes,
    ::testing::Values(
        ShapeCase{"box", [] { return Mesh::box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}, 12},
        // 8 sides: 16 side triangles and 8 per cap.
        ShapeCase{"cylinder", [] { return Mesh::cylinder(1, 1, 2, 8); }, {-1, -1, -1}, {1, 1, 1},
                  32},
        ShapeCase{"frustum", [] { return Mesh::cylinder(0.5f, 2, 3, 4); }, {-2, -1.5f, -2},
                  {2, 1.5f, 2}, 16},
        ShapeCase{"cone", [] { return Mesh::cylinder(0, 1, 2, 4); }, {-1, -1, -1}, {1, 1, 1}, 8},
        ShapeCase{"sphere", [] { return Mesh::sphere(1, 2, 8, 4); }, {-1, -1, -1}, {1, 1, 1},
                  8 * (2 * 4 - 2)},
        ShapeCase{"ellipsoid", [] { return Mesh::sphere(2, 1, 4, 2); }, {-2, -0.5f, -2},
                  {2, 0.5f, 2}, 8},
        ShapeCase{"torus", [] { return Mesh::torus(1, 2, 8, 4); }, {-2, -0.5f, -2}, {2, 0.5f, 2},
                  64},
        ShapeCase{"open tube", [] { return Mesh::tube(3, 2, 4); }, {-3, -1, -3}, {3, 1, 3}, 8}),
    testing_support::CaseName());

TEST(MeshCache, IdenticalParametersShareOneMesh) {
  eng::MeshCache cache;
  auto a = cache.box({1, 2, 3});
  EXPECT_EQ(cache.box({1, 2, 3}), a);
  EXPECT_NE(cache.box({1, 2, 3.5f}), a);
  EXPECT_EQ(cache.cylinder(0, 1, 2, 12), cache.cylinder(0, 1, 2, 12));
  EXPECT_NE(cache.cylinder(0, 1, 2, 12), cache.cylinder(0, 1, 2, 16));
  // A tube is not a capped cylinder of the same size.
  EXPECT_NE(cache.tube(1, 2, 12), cache.cylinder(1, 1, 2, 12));
  // -0 and 0 are the same size; segment counts below the minimum build the minimum.
  EXPECT_EQ(cache.sphere(0.f, 1, 8, 4), cache.sphere(-0.f, 1, 8, 4));
  EXPECT_EQ(cache.torus(1, 2, 2, 8), cache.torus(1, 2, 3, 8));
  // Eight shapes, six of them stretches of a unit shape of their own.
  EXPECT_EQ(cache.size(), 14u);
}

// Shapes that differ only in size are stretches of one unit shape, whose vertices and
// normals are those of the shape built at its size; a flat shape keeps its own mesh.
TEST(MeshCache, ShapesOfOneKindAreStretchesOfOneUnitShape) {
  eng::MeshCache cache;
  struct Case {
    const char* what;
    eng::MeshPtr cached, other_size;
    Mesh built;
  } cases[] = {
      {"box", cache.box({2, 0.5f, 7}), cache.box({1, 3, 1}), Mesh::box({2, 0.5f, 7})},
      {"frustum", cache.cylinder(0.5f, 2, 3, 8), cache.cylinder(0.25f, 1, 0.4f, 8),
       Mesh::cylinder(0.5f, 2, 3, 8)},
      {"inverted cone", cache.cylinder(1.5f, 0, 2, 8), cache.cylinder(3, 0, 0.5f, 8),
       Mesh::cylinder(1.5f, 0, 2, 8)},
      {"ellipsoid", cache.sphere(2, 1, 10, 6), cache.sphere(0.3f, 5, 10, 6), Mesh::sphere(2, 1, 10, 6)},
      {"torus", cache.torus(1, 1.5f, 12, 6), cache.torus(3, 4.5f, 12, 6), Mesh::torus(1, 1.5f, 12, 6)},
      {"tube", cache.tube(0.2f, 4, 6), cache.tube(2, 1, 6), Mesh::tube(0.2f, 4, 6)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.cached->unit()) << c.what;
    EXPECT_EQ(c.cached->unit(), c.other_size->unit()) << c.what;
    ASSERT_EQ(c.cached->vertices().size(), c.built.vertices().size()) << c.what;
    EXPECT_EQ(c.cached->indices(), c.built.indices()) << c.what;
    for (std::size_t i = 0; i < c.built.vertices().size(); ++i) {
      const auto& a = c.cached->vertices()[i];
      const auto& b = c.built.vertices()[i];
      EXPECT_LT(glm::length(a.position - b.position), 1e-5f) << c.what << " vertex " << i;
      EXPECT_LT(glm::length(a.normal - b.normal), 1e-5f) << c.what << " normal " << i;
    }
  }
  // Other tapers and segment counts are other unit shapes.
  EXPECT_NE(cache.cylinder(0.5f, 2, 3, 8)->unit(), cache.cylinder(1, 2, 3, 8)->unit());
  EXPECT_NE(cache.cylinder(0.5f, 2, 3, 8)->unit(), cache.cylinder(0.5f, 2, 3, 9)->unit());
  // Flat in some direction: a mesh of its own, normals exact.
  EXPECT_FALSE(cache.box({2, 0, 2})->unit());
  EXPECT_FALSE(cache.sphere(0, 1, 8, 4)->unit());
}

}  // namespace
