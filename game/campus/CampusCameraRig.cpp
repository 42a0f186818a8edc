/*
 * Keeps two camera views, a target that callers change and a current one that is shown, and lets
 * the second glide after the first. Zooming, panning and focusing write only the target, so
 * nothing moves until step() runs. Whatever changes the current view ends with place(), which
 * copies it to the pivot and the camera.
 */
#include "game/campus/CampusCameraRig.hpp"

#include "engine/scene/Camera.hpp"
#include "engine/scene/Ray.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kGlideRate = 6.5f;         // share of the gap closed per second
constexpr float kGroundPerPixel = 0.00145f;  // times the distance
constexpr float kForwardBoost = 1.15f;     // vertical drags move further than horizontal ones
}  // namespace

CampusCameraRig::CampusCameraRig() : eng::Node3D("CameraRig") {
  camera_ = emplace_child<eng::Camera>("CampusCamera");
  camera_->near_plane = 0.5f;
  camera_->far_plane = 240.f;
  place();
}

void CampusCameraRig::apply_view(const CameraView& view, bool instant) {
  target_ = view;
  if (!instant) return;
  current_ = target_;
  place();
}

void CampusCameraRig::focus_on(const eng::Vec3& ground_point) {
  target_.target = {ground_point.x, 0.f, ground_point.z};
  target_.distance = FOCUS_DISTANCE;
}

void CampusCameraRig::zoom_by(float delta) {
  target_.distance = std::clamp(target_.distance + delta, MIN_DISTANCE, MAX_DISTANCE);
}

void CampusCameraRig::pan(eng::Vec2 delta_px, float limit) {
  // Scaled by the distance now shown, not the target's: at 42 a pixel is worth about 0.061 ground
  // units.
  const float s = current_.distance * kGroundPerPixel;
  const float yaw = glm::radians(current_.yaw);
  const eng::Vec3 right{std::cos(yaw), 0.f, -std::sin(yaw)};
  const eng::Vec3 forward{-std::sin(yaw), 0.f, -std::cos(yaw)};
  eng::Vec3& t = target_.target;
  // Dragging right moves the target left and dragging down moves it forward, so the ground goes
  // with the finger.
  t -= right * (delta_px.x * s);
  t += forward * (delta_px.y * s * kForwardBoost);
  t.x = std::clamp(t.x, -limit, limit);
  t.z = std::clamp(t.z, -limit - 2.f, limit + 2.f);
}

void CampusCameraRig::step(double dt) {
  // At 60 frames a second k is about 0.11. From roughly 0.154 seconds on it is held at 1, so a
  // long frame lands on the target instead of overshooting it.
  const float k = std::clamp(kGlideRate * static_cast<float>(dt), 0.f, 1.f);
  current_.target += (target_.target - current_.target) * k;
  current_.distance += (target_.distance - current_.distance) * k;
  current_.pitch += (target_.pitch - current_.pitch) * k;
  current_.yaw += (target_.yaw - current_.yaw) * k;
  current_.fov += (target_.fov - current_.fov) * k;
  place();
}

void CampusCameraRig::place() {
  set_transform(current_.target, {current_.pitch, current_.yaw, 0.f}, eng::Vec3(1.f));
  camera_->set_position({0.f, 0.f, current_.distance});
  camera_->fov_degrees = current_.fov;
}

eng::Vec3 CampusCameraRig::ground_point(eng::Vec2 screen_px, eng::Vec2 viewport) const {
  return eng::intersect_ground(camera_->ray_through(screen_px, viewport)).value_or(eng::Vec3(0.f));
}

}  // namespace game
