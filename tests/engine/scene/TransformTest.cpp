/*
 * Checks how Node3D combines position, rotation in degrees and scale along a chain of parents, and
 * how it turns world positions and targets back into local placement. A table of cases covers
 * composition in both directions, a second test changes ancestors after globals have been read,
 * and a third aims a node under a turned parent. Comparisons go through a small tolerance, since
 * the rotations bring in rounding.
 */
#include "engine/scene/Node3D.hpp"
#include "tests/support/CaseName.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace {

using eng::Node3D;
using eng::Vec3;

void expect_near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Values go straight to set_transform: rotation is in degrees about x, y and z, and scale is per
// axis. An empty brace gives zeros, which suits position and rotation but not scale, as a zero
// scale could not be inverted by to_local.
struct Placement {
  Vec3 position, rotation, scale;
};

struct CompositionCase {
  const char* name;
  Placement parent, child;
  Vec3 local_point;
  Vec3 expected_world;
};

class TransformComposition : public ::testing::TestWithParam<CompositionCase> {};

// Each point is carried out to world space and back. With parent scale (2, 3, 4) and the child at
// (1, 1, 1), local (1, 0, 0) becomes (2, 1, 1) in the parent and (4, 3, 4) in the world.
TEST_P(TransformComposition, ChildPointsLandWhereParentAndChildPutThem) {
  const auto& c = GetParam();
  Node3D parent;
  parent.set_transform(c.parent.position, c.parent.rotation, c.parent.scale);
  auto* child = parent.emplace_child<Node3D>();
  child->set_transform(c.child.position, c.child.rotation, c.child.scale);
  expect_near(child->to_global(c.local_point), c.expected_world);
  expect_near(child->to_local(c.expected_world), c.local_point);
}

// Rotation order YXZ: z first, then x, then y.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformComposition,
    ::testing::Values(
        CompositionCase{"translations add", {{1, 2, 3}, {}, {1, 1, 1}}, {{10, 0, 0}, {}, {1, 1, 1}},
                        {0, 0, 0}, {11, 2, 3}},
        CompositionCase{"yaw turns +z toward +x", {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
                        {{0, 0, 0}, {}, {1, 1, 1}}, {0, 0, 1}, {1, 0, 0}},
        CompositionCase{"negative pitch tips -z downward", {{}, {-90, 0, 0}, {1, 1, 1}},
                        {{}, {}, {1, 1, 1}}, {0, 0, -1}, {0, -1, 0}},
        CompositionCase{"pitch is applied before yaw", {{}, {-90, 90, 0}, {1, 1, 1}},
                        {{}, {}, {1, 1, 1}}, {0, 1, 0}, {-1, 0, 0}},
        CompositionCase{"roll is applied before pitch", {{}, {90, 0, 90}, {1, 1, 1}},
                        {{}, {}, {1, 1, 1}}, {1, 0, 0}, {0, 0, 1}},
        CompositionCase{"parent scale stretches the child's offset",
                        {{0, 0, 0}, {0, 0, 0}, {2, 3, 4}}, {{1, 1, 1}, {}, {1, 1, 1}},
                        {1, 0, 0}, {4, 3, 4}},
        CompositionCase{"scale applies before rotation", {{}, {0, 90, 0}, {1, 1, 1}},
                        {{}, {}, {3, 1, 1}}, {1, 0, 0}, {0, 0, -3}},
        CompositionCase{"rotated parent carries translated child",
                        {{5, 0, 0}, {0, 180, 0}, {1, 1, 1}}, {{0, 0, 2}, {}, {1, 1, 1}}, {0, 0, 0},
                        {5, 0, -2}}),
    testing_support::CaseName());

TEST(Transform, CachedGlobalsFollowEveryAncestorChange) {
  Node3D root;
  auto* plain = root.emplace_child<eng::Node>("group");  // plain nodes pass placement on
  auto* mid = plain->emplace_child<Node3D>();
  auto* leaf = mid->emplace_child<Node3D>();
  leaf->set_position({0, 0, 1});
  expect_near(leaf->global_position(), {0, 0, 1});  // caches every level

  // The reads between the changes matter: each one fills the caches again, so the next change has
  // a stale value to invalidate.
  root.set_position({10, 0, 0});
  expect_near(leaf->global_position(), {10, 0, 1});
  // A yaw of 90 turns the leaf's offset (0, 0, 1) into (1, 0, 0), which gives x = 10 + 1.
  mid->set_rotation_degrees({0, 90, 0});
  expect_near(leaf->global_position(), {11, 0, 0});
  // Scaling the root doubles the offset but not the root's own position: 10 + 2 * 1 = 12.
  root.set_scale(2.f);
  expect_near(leaf->global_position(), {12, 0, 0});

  // Moving a subtree to another parent re-bases it.
  Node3D other;
  other.set_position({0, 5, 0});
  // mid keeps its local yaw but loses the old root's shift and scale, so the leaf lands at (0, 5,
  // 0) + (1, 0, 0).
  other.add_child(plain->remove_child(mid));
  expect_near(leaf->global_position(), {1, 5, 0});

  // The position has to be converted through mid's rotation and the new root's shift before it is
  // stored as a local one.
  leaf->set_global_position({3, 3, 3});
  expect_near(leaf->global_position(), {3, 3, 3});
}

TEST(Transform, LookAtPointsMinusZAtTheTarget) {
  const Vec3 targets[] = {{0, 0, -5}, {4, 0, 0}, {-3, -4, 2}, {1, 6, 1}, {0, -2, 0.001f}};
  for (const Vec3& t : targets) {
    Node3D parent;
    parent.set_transform({1, 2, 3}, {0, 30, 0}, {1, 1, 1});
    auto* eye = parent.emplace_child<Node3D>();
    eye->set_position({0.5f, 0, 0});
    eye->look_at(t);
    const Vec3 want = glm::normalize(t - eye->global_position());
    expect_near(eye->global_forward(), want, 1e-3f);
    // The parent turns only about the vertical axis, so an eye that stays upright has no roll in
    // its local angles either.
    EXPECT_NEAR(eye->rotation_degrees().z, 0.f, 1e-5f);
  }
}

}  // namespace
