#pragma once
// A perspective camera looking along its local -z, with a vertical field of view. Screen
// points are in pixels of the viewport, (0, 0) at the top-left corner, y growing down.

#include "engine/scene/Node3D.hpp"
#include "engine/scene/Ray.hpp"

namespace eng {

class Camera : public Node3D {
 public:
  explicit Camera(std::string name = {}) : Node3D(NodeKind::Camera, std::move(name)) {}

  float fov_degrees = 60.f;  // vertical
  // The narrowest shape (width / height) the field of view is meant for: on a narrower
  // screen the vertical angle widens so that what is seen across stays as wide as there,
  // instead of the sides being cut off. 0 keeps the vertical angle on any screen.
  float min_aspect = 0.f;
  float near_plane = 0.05f;
  float far_plane = 500.f;

  // Makes this the tree's current camera (no effect outside a tree).
  void make_current();
  bool is_current() const;

  Mat4 view_matrix() const;
  Mat4 projection_matrix(float aspect) const;
  // The vertical field of view in radians on a screen of this shape.
  float vertical_fov(float aspect) const;

  // The ray from the camera through a screen point.
  Ray ray_through(const Vec2& screen, const Vec2& viewport) const;
  // The screen point where a world point appears; meaningless when it is behind the
  // camera (test with is_position_behind first).
  Vec2 project(const Vec3& world, const Vec2& viewport) const;
  // True when the point does not lie in front of the near plane.
  bool is_position_behind(const Vec3& world) const;

 protected:
  void on_exit_tree() override;
};

}  // namespace eng
