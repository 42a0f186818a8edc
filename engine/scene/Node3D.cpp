/*
 * Turns position, angles and scale into matrices on demand. Changes pass through local_changed,
 * which raises the dirty flags and sends the notice down the subtree; global_transform later pulls
 * fresh matrices from the nearest 3D ancestors. Computing a global matrix refreshes those
 * ancestors too, so below a stale node everything is stale and the notice can stop there.
 */
#include "engine/scene/Node3D.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

Mat4 Node3D::euler_rotation(const Vec3& deg) {
  const Vec3 r = glm::radians(deg);
  // Each glm::rotate multiplies on the right, so calling y, x, z yields Ry * Rx * Rz.
  Mat4 m = glm::rotate(Mat4(1.f), r.y, Vec3(0, 1, 0));
  m = glm::rotate(m, r.x, Vec3(1, 0, 0));
  return glm::rotate(m, r.z, Vec3(0, 0, 1));
}

void Node3D::set_position(const Vec3& p) {
  if (p == position_) return;
  position_ = p;
  local_changed();
}

void Node3D::set_rotation_degrees(const Vec3& r) {
  if (r == rotation_) return;
  rotation_ = r;
  local_changed();
}

void Node3D::set_scale(const Vec3& s) {
  if (s == scale_) return;
  scale_ = s;
  local_changed();
}

void Node3D::set_transform(const Vec3& position, const Vec3& rotation_deg, const Vec3& scale) {
  position_ = position;
  rotation_ = rotation_deg;
  scale_ = scale;
  local_changed();
}

void Node3D::local_changed() {
  // Set before the early return, because a node with a stale global matrix may still hold a clean
  // local one.
  local_dirty_ = true;
  if (global_dirty_) return;  // the subtree is already stale
  global_dirty_ = true;
  on_global_changed();
  notify_children_moved();
}

void Node3D::on_ancestor_moved() {
  if (global_dirty_) return;
  global_dirty_ = true;
  on_global_changed();
  notify_children_moved();
}

const Mat4& Node3D::local_transform() const {
  if (local_dirty_) {
    local_ = glm::translate(Mat4(1.f), position_) * euler_rotation(rotation_) *
             glm::scale(Mat4(1.f), scale_);
    local_dirty_ = false;
  }
  return local_;
}

const Node3D* Node3D::parent_3d() const {
  for (const Node* n = parent(); n; n = n->parent()) {
    if (n->is_spatial()) return static_cast<const Node3D*>(n);
  }
  return nullptr;
}

const Mat4& Node3D::global_transform() const {
  if (global_dirty_) {
    const Node3D* p = parent_3d();
    global_ = p ? p->global_transform() * local_transform() : local_transform();
    global_dirty_ = false;
  }
  return global_;
}

void Node3D::set_global_position(const Vec3& p) {
  const Node3D* parent = parent_3d();
  // position_ is relative to the 3D parent, so the world point is first brought into its space.
  set_position(parent ? parent->to_local(p) : p);
}

Vec3 Node3D::to_global(const Vec3& local_point) const {
  return Vec3(global_transform() * Vec4(local_point, 1.f));
}

Vec3 Node3D::to_local(const Vec3& global_point) const {
  return Vec3(glm::inverse(global_transform()) * Vec4(global_point, 1.f));
}

Vec3 Node3D::global_forward() const {
  const Vec3 f = -Vec3(global_transform()[2]);
  // Ancestor scales stretch the z column, hence the division; a zero scale leaves no direction and
  // gives the default.
  const float len = glm::length(f);
  return len > 0.f ? f / len : Vec3(0, 0, -1);
}

void Node3D::look_at(const Vec3& target) {
  Vec3 dir = target - global_position();
  const Node3D* parent = parent_3d();
  // With w = 0 the parent's translation drops out, as a direction needs.
  if (parent) dir = Vec3(glm::inverse(parent->global_transform()) * Vec4(dir, 0.f));
  const float len = glm::length(dir);
  if (len <= 1e-6f) return;
  dir /= len;
  // -z of R = Ry(yaw) * Rx(pitch) is (-sin yaw cos pitch, sin pitch, -cos yaw cos pitch).
  const float pitch = std::asin(std::clamp(dir.y, -1.f, 1.f));
  // A target along +x gives dir (1, 0, 0) and a yaw of -90 degrees.
  const float yaw = std::atan2(-dir.x, -dir.z);
  set_rotation_degrees({glm::degrees(pitch), glm::degrees(yaw), 0.f});
}

}  // namespace eng
