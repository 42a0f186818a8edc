#pragma once
// A node placed in 3D space: position, rotation in degrees and non-uniform scale relative
// to the nearest 3D ancestor (plain nodes in between pass their parent's placement on).
//
// Conventions: y is up, models face +z, a camera or light looks along its local -z.
// Euler order "YXZ": the rotation (x, y, z) turns a point first about z (roll), then about
// x (pitch), then about y (yaw), i.e. R = Ry(y) * Rx(x) * Rz(z). A pivot rotated
// (pitch, yaw, 0) therefore tilts about its own x axis and then turns about the world's
// vertical axis. Local transform = T(position) * R * S(scale).
//
// Global transforms are cached: changing a node marks it and its subtree stale, and the
// next query recomputes only what is stale.

#include "engine/core/Geometry.hpp"
#include "engine/scene/Node.hpp"

namespace eng {

class Node3D : public Node {
 public:
  explicit Node3D(std::string name = {}) : Node3D(NodeKind::Spatial, std::move(name)) {}

  const Vec3& position() const { return position_; }
  const Vec3& rotation_degrees() const { return rotation_; }
  const Vec3& scale() const { return scale_; }
  void set_position(const Vec3& p);
  void set_rotation_degrees(const Vec3& r);
  void set_scale(const Vec3& s);
  void set_scale(float s) { set_scale(Vec3(s)); }
  void set_transform(const Vec3& position, const Vec3& rotation_deg, const Vec3& scale);

  const Mat4& local_transform() const;
  const Mat4& global_transform() const;
  Vec3 global_position() const { return Vec3(global_transform()[3]); }
  // Moves the node so that its global position becomes `p` (rotation and scale kept).
  void set_global_position(const Vec3& p);
  Vec3 to_global(const Vec3& local_point) const;
  Vec3 to_local(const Vec3& global_point) const;
  // Unit vector of the node's local -z in world space (where a camera looks).
  Vec3 global_forward() const;

  // Turns the node (yaw and pitch, no roll) so that its -z points at `target`, given in
  // world space. Nothing changes when the target is the node's own position.
  void look_at(const Vec3& target);

  // The nearest 3D ancestor, or null.
  const Node3D* parent_3d() const;

  // The rotation matrix of Euler angles in degrees, in the order documented above.
  static Mat4 euler_rotation(const Vec3& degrees);

 protected:
  Node3D(NodeKind kind, std::string name) : Node(kind, std::move(name)) {}
  void on_ancestor_moved() override;
  // Called when this node's global transform went stale (before it is recomputed).
  virtual void on_global_changed() {}

 private:
  void local_changed();

  Vec3 position_{0.f};
  Vec3 rotation_{0.f};
  Vec3 scale_{1.f};
  mutable Mat4 local_{1.f};
  mutable Mat4 global_{1.f};
  mutable bool local_dirty_ = false;
  mutable bool global_dirty_ = true;
};

}  // namespace eng
