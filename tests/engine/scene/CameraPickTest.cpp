#include "engine/scene/Camera.hpp"
#include "engine/scene/PickArea.hpp"
#include "engine/scene/RayCast.hpp"

#include <gtest/gtest.h>

namespace {

using eng::Vec2;
using eng::Vec3;

// A tilted, turned camera like the campus rig: pivot pitched down and yawed, camera on
// the pivot's +z at a distance.
struct Rig {
  eng::Node3D pivot;
  eng::Camera* camera;
  Rig() {
    pivot.set_position({2, 0, 1});
    pivot.set_rotation_degrees({-48, -10, 0});
    camera = pivot.emplace_child<eng::Camera>();
    camera->set_position({0, 0, 40});
    camera->fov_degrees = 48;
    camera->near_plane = 0.5f;
    camera->far_plane = 240;
  }
};

const Vec2 kViewport{540, 960};

TEST(Camera, ProjectedPointsCastBackOntoThemselves) {
  Rig rig;
  const Vec3 points[] = {{2, 0, 1}, {-10, 0, 6}, {8, 3, -12}, {0, 12, 20}, {-4, -1, -3}};
  for (const Vec3& p : points) {
    ASSERT_FALSE(rig.camera->is_position_behind(p));
    const Vec2 s = rig.camera->project(p, kViewport);
    const eng::Ray ray = rig.camera->ray_through(s, kViewport);
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    const Vec3 to_p = p - ray.origin;
    const float t = glm::dot(to_p, ray.direction);
    EXPECT_GT(t, 0.f);
    EXPECT_LT(glm::length(ray.at(t) - p), 1e-3f * glm::length(to_p)) << p.x << "," << p.z;
  }
  // The pivot is what the camera looks at: it projects to the centre of the screen.
  const Vec2 c = rig.camera->project({2, 0, 1}, kViewport);
  EXPECT_NEAR(c.x, 270.f, 0.01f);
  EXPECT_NEAR(c.y, 480.f, 0.01f);
}

TEST(Camera, ScreenAxesAndBehindTest) {
  eng::Camera cam;  // at the origin looking along -z
  cam.fov_degrees = 90;
  cam.near_plane = 0.5f;
  const Vec2 vp{200, 100};
  // +x is to the right, +y is up (screen y down).
  EXPECT_GT(cam.project({1, 0, -5}, vp).x, 100.f);
  EXPECT_LT(cam.project({0, 1, -5}, vp).y, 50.f);
  // Vertical fov 90: a point at 45° up projects to the top edge.
  EXPECT_NEAR(cam.project({0, 5, -5}, vp).y, 0.f, 1e-3f);
  struct Case {
    Vec3 p;
    bool behind;
  } cases[] = {{{0, 0, -5}, false}, {{0, 0, 5}, true}, {{100, 0, -0.6f}, false},
               {{0, 0, -0.4f}, true}, {{3, 2, 0}, true}};
  for (const auto& c : cases) EXPECT_EQ(cam.is_position_behind(c.p), c.behind) << c.p.z;
}

TEST(Camera, RaysMeetTheGroundOrNot) {
  struct Case {
    eng::Ray ray;
    bool hits;
    Vec3 point;
  } cases[] = {
      {{{0, 10, 0}, glm::normalize(Vec3(1, -1, 0))}, true, {10, 0, 0}},
      {{{0, 10, 0}, {0, 1, 0}}, false, {}},          // pointing away
      {{{0, 10, 0}, {1, 0.00005f, 0}}, false, {}},   // parallel
      {{{3, -2, 4}, {0, 1, 0}}, true, {3, 0, 4}},    // from below
  };
  for (const auto& c : cases) {
    auto hit = eng::intersect_ground(c.ray);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (hit) {
      EXPECT_LT(glm::length(*hit - c.point), 1e-4f);
    }
  }
  // Through the screen: the pivot's screen point lands on the pivot's ground point.
  Rig rig;
  auto g = eng::intersect_ground(rig.camera->ray_through({270, 480}, kViewport));
  ASSERT_TRUE(g);
  EXPECT_LT(glm::length(*g - Vec3(2, 0, 1)), 1e-3f);
}

// Areas on a line along -z in front of a ray from the origin.
struct PickScene {
  eng::Node root;
  eng::PickArea* add(eng::PickShape shape, Vec3 pos, std::uint32_t layers, const char* tag) {
    auto* a = root.emplace_child<eng::PickArea>(tag);
    a->shape = shape;
    a->set_position(pos);
    a->layers = layers;
    a->tag = tag;
    return a;
  }
};

TEST(RayCast, HitsEachShapeWhereItsSurfaceIs) {
  struct Case {
    const char* what;
    eng::PickShape shape;
    Vec3 pos, rot, scale;
    eng::Ray ray;
    bool hits;
    float distance;
  } cases[] = {
      {"box face", eng::PickShape::Box, {0, 0, -10}, {}, {1, 1, 1}, {{0, 0, 0}, {0, 0, -1}}, true, 9},
      {"box missed beside", eng::PickShape::Box, {0, 0, -10}, {}, {1, 1, 1},
       {{1.1f, 0, 0}, {0, 0, -1}}, false, 0},
      {"box turned 45°", eng::PickShape::Box, {0, 0, -10}, {0, 45, 0}, {1, 1, 1},
       {{0, 0, 0}, {0, 0, -1}}, true, 10 - std::sqrt(2.f)},
      {"box scaled", eng::PickShape::Box, {0, 0, -10}, {}, {1, 1, 4}, {{0, 0, 0}, {0, 0, -1}}, true, 6},
      {"sphere", eng::PickShape::Sphere, {0, 0, -10}, {}, {1, 1, 1}, {{0, 0, 0}, {0, 0, -1}}, true, 8},
      {"sphere grazed outside", eng::PickShape::Sphere, {0, 0, -10}, {}, {1, 1, 1},
       {{0, 2.01f, 0}, {0, 0, -1}}, false, 0},
      {"sphere from inside", eng::PickShape::Sphere, {0, 0, 0}, {}, {1, 1, 1},
       {{0, 0, 0}, {0, 0, -1}}, true, 0},
      {"sphere behind the ray", eng::PickShape::Sphere, {0, 0, 10}, {}, {1, 1, 1},
       {{0, 0, 0}, {0, 0, -1}}, false, 0},
      {"cylinder side", eng::PickShape::Cylinder, {0, 0, -10}, {}, {1, 1, 1},
       {{0, 0, 0}, {0, 0, -1}}, true, 8},
      {"cylinder above its top", eng::PickShape::Cylinder, {0, 0, -10}, {}, {1, 1, 1},
       {{0, 1.6f, 0}, {0, 0, -1}}, false, 0},
      {"cylinder cap from above", eng::PickShape::Cylinder, {0, 0, 0}, {}, {1, 1, 1},
       {{1, 10, 0}, {0, -1, 0}}, true, 8.5f},
      {"cylinder corner region", eng::PickShape::Cylinder, {0, 0, -10}, {}, {1, 1, 1},
       {{1.8f, 0, 0}, {0, 0, -1}}, true, 10 - std::sqrt(4.f - 1.8f * 1.8f)},
  };
  for (const auto& c : cases) {
    PickScene s;
    auto* a = s.add(c.shape, c.pos, 1, c.what);
    a->box_size = {2, 2, 2};
    a->radius = 2;
    a->height = 3;
    a->set_rotation_degrees(c.rot);
    a->set_scale(c.scale);
    auto hit = eng::ray_cast(s.root, c.ray, 100.f, 1);
    ASSERT_EQ(hit.has_value(), c.hits) << c.what;
    if (!hit) continue;
    EXPECT_EQ(hit->area, a);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
    EXPECT_LT(glm::length(hit->point - c.ray.at(c.distance)), 1e-3f) << c.what;
  }
}

TEST(RayCast, NearestAreaOnTheMaskedLayersWins) {
  PickScene s;
  auto* far = s.add(eng::PickShape::Sphere, {0, 0, -20}, 2, "far");
  auto* near = s.add(eng::PickShape::Sphere, {0, 0, -10}, 1, "near");
  auto* both = s.add(eng::PickShape::Sphere, {0, 0, -30}, 3, "both");
  const eng::Ray ray{{0, 0, 0}, {0, 0, -1}};
  struct Case {
    std::uint32_t mask;
    float max_distance;
    eng::PickArea* expected;
  } cases[] = {{1, 100, near}, {2, 100, far}, {4, 100, nullptr}, {3, 100, near},
               {2, 19, nullptr}, {2, 19.5f, far}, {0xffffffffu, 5, nullptr}};
  for (const auto& c : cases) {
    auto hit = eng::ray_cast(s.root, ray, c.max_distance, c.mask);
    EXPECT_EQ(hit ? hit->area : nullptr, c.expected) << c.mask << " " << c.max_distance;
  }
  // Hidden and disabled areas cannot be hit; the next one behind is.
  near->hide();
  EXPECT_EQ(eng::ray_cast(s.root, ray, 100, 1 | 2)->area, far);
  far->enabled = false;
  EXPECT_EQ(eng::ray_cast(s.root, ray, 100, 1 | 2)->area, both);
}

}  // namespace

// A camera framed for a 9:16 screen shows the same width on a narrower one (its height
// grows instead), and keeps its vertical angle on the shape it was framed for or wider.
TEST(Camera, ANarrowerScreenThanItsShapeSeesAsWide) {
  eng::Camera cam;  // at the origin looking along -z
  cam.fov_degrees = 48;
  cam.min_aspect = 9.f / 16.f;
  const float framed = cam.vertical_fov(9.f / 16.f);
  EXPECT_FLOAT_EQ(framed, glm::radians(48.f));
  EXPECT_FLOAT_EQ(cam.vertical_fov(10.f / 16.f), framed);
  EXPECT_FLOAT_EQ(cam.vertical_fov(16.f / 9.f), framed);
  // The point at the right edge of the 9:16 picture is at the right edge of a 9:20 one too.
  const float edge_x = std::tan(framed * 0.5f) * 9.f / 16.f * 10.f;
  const Vec3 edge{edge_x, 0, -10};
  EXPECT_NEAR(cam.project(edge, {1080, 1920}).x, 1080.f, 0.05f);
  EXPECT_NEAR(cam.project(edge, {864, 1920}).x, 864.f, 0.05f);
  // Picking agrees with the wider picture.
  const eng::Ray ray = cam.ray_through({864, 960}, {864, 1920});
  EXPECT_NEAR(ray.direction.x / -ray.direction.z, edge_x / 10.f, 1e-4f);
  // Without a shape to keep, the sides are what the vertical angle leaves.
  cam.min_aspect = 0;
  EXPECT_GT(cam.project(edge, {864, 1920}).x, 864.f + 100.f);
}
