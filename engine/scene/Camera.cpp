/*
 * Turns the node's transform and lens fields into view and projection matrices, and maps between
 * screen pixels and world space with them. Nothing is cached here: each call works from the
 * current transform and fields. ray_through and project use the same matrix product in opposite
 * directions, so a change to one must be matched in the other.
 */
#include "engine/scene/Camera.hpp"

#include "engine/scene/SceneTree.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float safe_aspect(const Vec2& viewport) {
  return viewport.y > 0.f && viewport.x > 0.f ? viewport.x / viewport.y : 1.f;
}
}  // namespace

void Camera::make_current() {
  if (tree()) tree()->set_current_camera(this);
}

bool Camera::is_current() const { return tree() && tree()->current_camera() == this; }

void Camera::on_exit_tree() {
  if (is_current()) tree()->set_current_camera(nullptr);
}

Mat4 Camera::view_matrix() const { return glm::inverse(global_transform()); }

float Camera::vertical_fov(float aspect) const {
  const float fov = glm::radians(std::clamp(fov_degrees, 1.f, 179.f));
  // The negated tests also send a NaN aspect, and the default min_aspect of 0, back to the plain
  // angle. With 60 degrees, min_aspect 1 and aspect 0.5, tan(30 degrees) = 0.577 doubles to 1.155,
  // which widens the angle to about 98 degrees.
  if (!(aspect > 0.f) || !(aspect < min_aspect)) return fov;
  // Same horizontal half-angle as at min_aspect: tan(h) = tan(v / 2) * aspect.
  const float widened = 2.f * std::atan(std::tan(fov * 0.5f) * min_aspect / aspect);
  return std::min(widened, glm::radians(179.f));
}

Mat4 Camera::projection_matrix(float aspect) const {
  const float near = std::max(near_plane, 1e-4f);
  // Far stays beyond near, since equal planes would make the projection divide by zero.
  const float far = std::max(far_plane, near * 1.001f);
  const float shape = aspect > 0.f ? aspect : 1.f;
  return glm::perspective(vertical_fov(shape), shape, near, far);
}

Ray Camera::ray_through(const Vec2& screen, const Vec2& viewport) const {
  const Vec2 size{std::max(viewport.x, 1.f), std::max(viewport.y, 1.f)};
  const Vec2 ndc{2.f * screen.x / size.x - 1.f, 1.f - 2.f * screen.y / size.y};
  const Mat4 inv = glm::inverse(projection_matrix(safe_aspect(viewport)) * view_matrix());
  // Depth 1 lies on the far plane; dividing by w below undoes the perspective.
  const Vec4 far_h = inv * Vec4(ndc, 1.f, 1.f);
  const Vec3 origin = global_position();
  Vec3 dir = Vec3(far_h) / far_h.w - origin;
  const float len = glm::length(dir);
  return {origin, len > 0.f ? dir / len : global_forward()};
}

Vec2 Camera::project(const Vec3& world, const Vec2& viewport) const {
  const Vec4 clip = projection_matrix(safe_aspect(viewport)) * view_matrix() * Vec4(world, 1.f);
  const float w = clip.w != 0.f ? clip.w : 1e-6f;
  const Vec2 ndc{clip.x / w, clip.y / w};
  return {(ndc.x + 1.f) * 0.5f * viewport.x, (1.f - ndc.y) * 0.5f * viewport.y};
}

bool Camera::is_position_behind(const Vec3& world) const {
  return glm::dot(world - global_position(), global_forward()) < near_plane;
}

}  // namespace eng
