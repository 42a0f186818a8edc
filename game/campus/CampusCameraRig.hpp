#pragma once
// The campus camera: a pivot at the point looked at, turned (pitch, yaw, 0), with the
// camera at (0, 0, distance) on it looking back at the pivot. Every frame the current
// position, distance, pitch, yaw and lens move a fraction of the way toward their targets
// (6.5 per second of what is left), so views glide; an instant view closes the gap.
// Zoom keeps the target distance within 16 to 62; a pan moves the target so that the
// ground follows the finger and clamps it to a square around the campus.

#include "engine/core/Geometry.hpp"
#include "engine/scene/Node3D.hpp"

namespace eng {
class Camera;
}

namespace game {

inline constexpr float LENS_FOV_DEGREES = 48.f;

struct CameraView {
  eng::Vec3 target{0.f};
  float distance = 42.f;
  float pitch = -48.f;  // degrees; negative looks down
  float yaw = 0.f;      // degrees
  float fov = LENS_FOV_DEGREES;  // vertical, degrees

  friend bool operator==(const CameraView&, const CameraView&) = default;
};

inline constexpr CameraView EXTERIOR_VIEW{.target = {0.f, 0.f, 1.f}, .distance = 56.5f, .pitch = -47.f, .yaw = 0.f};
inline constexpr CameraView INTERIOR_VIEW{.target = {0.f, 0.2f, 0.6f}, .distance = 44.f, .pitch = -50.f, .yaw = -10.f};
inline constexpr float FOCUS_DISTANCE = 24.f;
inline constexpr float MIN_DISTANCE = 16.f;
inline constexpr float MAX_DISTANCE = 62.f;
// How far the lens may open when a narrow picture cannot hold the campus from the farthest
// distance (a 9:20 phone).
inline constexpr float MAX_FOV_DEGREES = 64.f;
inline constexpr float WHEEL_STEP = 3.2f;     // distance per wheel step
inline constexpr float PINCH_FACTOR = 0.08f;  // distance per pixel of finger spread
// Half the side of the square the target stays in after a pan (z reaches 2 further).
inline constexpr float EXTERIOR_PAN_LIMIT = 14.f;
inline constexpr float INTERIOR_PAN_LIMIT = 9.f;

class CampusCameraRig : public eng::Node3D {
 public:
  CampusCameraRig();

  eng::Camera& camera() const { return *camera_; }

  // Sets the four targets; with `instant` the current values take them at once.
  void apply_view(const CameraView& view, bool instant);
  // Heads for a point on the ground at the focus distance, pitch and yaw kept.
  void focus_on(const eng::Vec3& ground_point);
  // Changes the target distance by `delta`, kept within 16 to 62.
  void zoom_by(float delta);
  // Moves the target by a screen motion in pixels, then clamps it to the limit.
  void pan(eng::Vec2 delta_px, float limit);
  // One frame of gliding toward the targets.
  void step(double dt);

  const CameraView& target() const { return target_; }
  const CameraView& current() const { return current_; }

  // Where the camera's ray through a screen point meets the ground; the origin when it
  // never does (parallel, or the ground lies behind the camera).
  eng::Vec3 ground_point(eng::Vec2 screen_px, eng::Vec2 viewport) const;

 private:
  void place();

  eng::Camera* camera_ = nullptr;
  CameraView target_{.target = {0.f, 0.f, 1.f}};
  CameraView current_{.target = {0.f, 0.f, 1.f}};
};

}  // namespace game
