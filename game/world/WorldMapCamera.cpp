/*
 * Keeps two poses, a target and a current one, both made of a ground focus and a zoom distance.
 * Pans, zooms and focus moves write the target alone; glide then closes part of the gap and apply
 * writes the current pose to the nodes. jump sets both poses, so nothing is left to glide. Poses
 * may be set before build, which ends by applying the current one.
 */
#include "game/world/WorldMapCamera.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

// NaN would pass through std::clamp and stay in the pose through later glides, so non-finite
// values are replaced first.
float WorldMapCamera::clamp_zoom(float zoom) {
  return std::isfinite(zoom) ? std::clamp(zoom, ZOOM_MIN, ZOOM_MAX) : START_ZOOM;
}

eng::Vec3 WorldMapCamera::clamp_focus(const eng::Vec3& focus) {
  auto axis = [](float v) { return std::isfinite(v) ? std::clamp(v, -PAN_LIMIT, PAN_LIMIT) : 0.f; };
  return {axis(focus.x), 0.f, axis(focus.z)};
}

void WorldMapCamera::build(eng::Node3D& parent) {
  rig_ = parent.emplace_child<eng::Node3D>("CameraRig");
  rig_->set_rotation_degrees({0.f, CAM_YAW_DEG, 0.f});
  pitch_ = rig_->emplace_child<eng::Node3D>("CameraPitch");
  pitch_->set_rotation_degrees({CAM_PITCH_DEG, 0.f, 0.f});
  camera_ = pitch_->emplace_child<eng::Camera>("Camera");
  camera_->fov_degrees = FOV_DEGREES;
  camera_->min_aspect = 9.f / 16.f;  // framed for a 16:9 phone upright; narrower ones see as wide
  camera_->near_plane = NEAR_PLANE;
  camera_->far_plane = FAR_PLANE;
  apply();
}

void WorldMapCamera::apply() {
  if (rig_) rig_->set_position(current_focus_);
  if (camera_) camera_->set_position({0.f, 0.f, current_zoom_});
}

void WorldMapCamera::glide(double dt) {
  // At 1/60 s this is 1 - e^(-10/60), about 0.15 of the gap; two half steps leave the same
  // remainder as a whole one.
  const auto t = static_cast<float>(1.0 - std::exp(-static_cast<double>(GLIDE_RATE) * std::max(0.0, dt)));
  current_focus_ += (target_focus_ - current_focus_) * t;
  current_zoom_ += (target_zoom_ - current_zoom_) * t;
  apply();
}

void WorldMapCamera::pan(eng::Vec2 delta) {
  const float scale = current_zoom_ * PAN_PER_PIXEL;
  const float yaw = CAM_YAW_DEG * std::numbers::pi_v<float> / 180.f;
  const eng::Vec3 right{std::cos(yaw), 0.f, -std::sin(yaw)};
  const eng::Vec3 forward{std::sin(yaw), 0.f, std::cos(yaw)};
  // Both parts are negated because the focus moves against the drag; at zoom 58 a pixel is worth
  // about 0.084 units.
  target_focus_ = clamp_focus(target_focus_ + (-right * delta.x - forward * delta.y) * scale);
}

void WorldMapCamera::zoom_by(float amount) { target_zoom_ = clamp_zoom(target_zoom_ + amount); }

void WorldMapCamera::focus_world(const eng::Vec3& point, float max_zoom) {
  target_focus_ = clamp_focus(point);
  // With a limit of 42, a target of 58 becomes 42 and one of 30 stays.
  target_zoom_ = std::min(target_zoom_, max_zoom);
}

void WorldMapCamera::aim(const eng::Vec3& point, float zoom) {
  target_focus_ = clamp_focus(point);
  target_zoom_ = clamp_zoom(zoom);
}

void WorldMapCamera::jump(float zoom, const eng::Vec3& focus) {
  target_zoom_ = current_zoom_ = clamp_zoom(zoom);
  target_focus_ = current_focus_ = clamp_focus(focus);
  apply();
}

std::array<std::optional<eng::Vec3>, 4> WorldMapCamera::ground_corners(eng::Vec2 viewport) const {
  std::array<std::optional<eng::Vec3>, 4> hits{};
  if (!camera_) return hits;
  const eng::Vec2 corners[4] = {{0.f, 0.f}, {viewport.x, 0.f}, {viewport.x, viewport.y}, {0.f, viewport.y}};
  for (std::size_t i = 0; i < 4; ++i) hits[i] = eng::intersect_ground(camera_->ray_through(corners[i], viewport));
  return hits;
}

}  // namespace game
