#pragma once
// Turns the input the interface did not take into the gestures a 3D view's camera and
// picking work with: taps, drags, two-finger pinch and turn, wheel zoom, hover and the
// secondary (right) button. Positions and distances are in window pixels.
//
// A press is a tap when the pointer travelled, along its whole path, less than the tap
// distance before it was released; it drags from its first motion on either way. A touch
// that ever had a second finger beside it never ends in a tap, whichever finger lifts
// last. While two or more fingers are down, the first two (lowest indices) pinch; a
// pinch is reported once they were more than `min_pinch_distance` apart at the last event.
// Fingers whose press this helper did not see (the interface took it) are ignored.

#include "engine/core/Geometry.hpp"
#include "engine/core/InputEvent.hpp"

#include <map>
#include <optional>

namespace eng::ui {

struct GestureSettings {
  float mouse_tap_distance = 12.f;  // a mouse press travelling less than this is a tap
  float touch_tap_distance = 14.f;  // the same for one finger
  float min_pinch_distance = 1.f;
};

enum class GestureType {
  Tap,        // position: where the press was released
  Drag,       // delta: the pointer's motion since the last event; position: where it is now
  Pinch,      // spread, turn, distance; position: midway between the two fingers
  Zoom,       // steps of the wheel (positive away from the user); position: the pointer
  Hover,      // the mouse moved with no button down; position
  AltPress,   // the secondary mouse button went down; position
};

struct Gesture {
  GestureType type = GestureType::Tap;
  Vec2 position{0.f};
  Vec2 delta{0.f};
  float spread = 0.f;    // change of the distance between the fingers since the last pinch (> 0: apart)
  float turn = 0.f;      // turn of the line from the first to the second finger since then,
                         // radians in (-pi, pi], clockwise on screen positive
  float distance = 0.f;  // the distance between the fingers now
  float steps = 0.f;
  bool touch = false;    // from fingers rather than the mouse
};

class GestureRecognizer {
 public:
  explicit GestureRecognizer(GestureSettings settings = {}) : settings_(settings) {}

  // The gesture this event completes or continues, if any.
  std::optional<Gesture> handle(const InputEvent& event);
  // Forgets every press and finger (for a view that was hidden mid-gesture).
  void reset();

  const GestureSettings& settings() const { return settings_; }
  bool mouse_dragging() const { return mouse_down_; }
  std::size_t touch_count() const { return touches_.size(); }

 private:
  std::optional<Gesture> mouse_button(const InputEvent& e);
  std::optional<Gesture> mouse_motion(const InputEvent& e);
  std::optional<Gesture> mouse_wheel(const InputEvent& e);
  std::optional<Gesture> touch_down(const InputEvent& e);
  std::optional<Gesture> touch_up(const InputEvent& e);
  std::optional<Gesture> touch_drag(const InputEvent& e);
  // Starts the pinch reference from the first two fingers.
  void reset_pinch_reference();

  GestureSettings settings_;
  bool mouse_down_ = false;
  float mouse_travel_ = 0.f;
  Vec2 mouse_last_{0.f};
  std::map<int, Vec2> touches_;
  float touch_travel_ = 0.f;
  bool touch_may_tap_ = false;
  float pinch_distance_ = 0.f;
  float pinch_angle_ = 0.f;
};

}  // namespace eng::ui
