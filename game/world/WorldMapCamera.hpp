#pragma once
// The world map's camera: a rig standing at the focus on the ground, turned by the yaw,
// with a pitch pivot tilted down and the camera on the pivot's z axis at the zoom
// distance, looking back at the focus. It glides toward a target focus and zoom at a
// frame-rate independent exponential rate; pans, zooms and focus moves change the
// targets, always within the map's limits.

#include "engine/core/Geometry.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Node3D.hpp"

#include <array>
#include <optional>

namespace game {

class WorldMapCamera {
 public:
  static constexpr float ZOOM_MIN = 18.f;
  static constexpr float ZOOM_MAX = 112.f;
  static constexpr float PAN_LIMIT = 52.f;
  static constexpr float CAM_PITCH_DEG = -48.f;
  static constexpr float CAM_YAW_DEG = -10.f;
  static constexpr float START_ZOOM = 58.f;
  static constexpr eng::Vec3 START_FOCUS{0.f, 0.f, 2.f};
  static constexpr float FOV_DEGREES = 44.f;
  static constexpr float NEAR_PLANE = 0.5f;
  static constexpr float FAR_PLANE = 260.f;
  static constexpr float GLIDE_RATE = 10.f;       // per second
  static constexpr float PAN_PER_PIXEL = 0.00145f;  // world units per pixel and unit of zoom
  static constexpr float WHEEL_ZOOM_STEP = 4.5f;
  static constexpr float PINCH_ZOOM_PER_PIXEL = 0.09f;
  static constexpr float FOCUS_ZOOM = 42.f;  // focus_coords zooms in to at most this
  static constexpr float RED_ZONE_ZOOM = 38.f;

  // `CameraRig`, `CameraPitch` and the camera under `parent`, placed at the current focus
  // and zoom.
  void build(eng::Node3D& parent);
  eng::Camera* camera() const { return camera_; }
  eng::Node3D* rig() const { return rig_; }
  eng::Node3D* pitch() const { return pitch_; }

  // Moves the current focus and zoom toward their targets for `dt` seconds.
  void glide(double dt);
  // Pans by a screen motion in pixels so that the ground follows the pointer.
  void pan(eng::Vec2 delta);
  // Changes the target zoom (positive: farther).
  void zoom_by(float amount);
  // Targets a world point (its x and z limited), zooming in to at most `max_zoom`.
  void focus_world(const eng::Vec3& point, float max_zoom);
  // Targets a world point and a zoom.
  void aim(const eng::Vec3& point, float zoom);
  // Jumps to a zoom over a world point at once.
  void jump(float zoom, const eng::Vec3& focus);

  const eng::Vec3& target_focus() const { return target_focus_; }
  const eng::Vec3& current_focus() const { return current_focus_; }
  float target_zoom() const { return target_zoom_; }
  float current_zoom() const { return current_zoom_; }

  // Where the rays through the corners of a picture of `viewport` pixels meet the ground
  // (top-left, top-right, bottom-right, bottom-left); empty for corners that miss it.
  std::array<std::optional<eng::Vec3>, 4> ground_corners(eng::Vec2 viewport) const;

  static float clamp_zoom(float zoom);
  static eng::Vec3 clamp_focus(const eng::Vec3& focus);

 private:
  void apply();

  eng::Node3D* rig_ = nullptr;
  eng::Node3D* pitch_ = nullptr;
  eng::Camera* camera_ = nullptr;
  eng::Vec3 target_focus_ = START_FOCUS;
  eng::Vec3 current_focus_ = START_FOCUS;
  float target_zoom_ = START_ZOOM;
  float current_zoom_ = START_ZOOM;
};

}  // namespace game
