/*
 * Turns each mouse or touch event into at most one gesture. The mouse keeps a down flag, its last
 * point and the length travelled; touch keeps a map of finger positions plus the distance and
 * angle of the last two-finger reading. Presses start this state, motions update it and report
 * drags or pinches, and releases decide whether the press was a tap.
 */
#include "engine/ui/GestureRecognizer.hpp"

#include <cmath>
#include <numbers>

namespace eng::ui {

namespace {

Vec2 position_of(const InputEvent& e) { return {e.x, e.y}; }

Gesture at(GestureType type, Vec2 position, bool touch) {
  Gesture g;
  g.type = type;
  g.position = position;
  g.touch = touch;
  return g;
}

// An angle difference brought into (-pi, pi].
float wrapped(float radians) {
  // Needed where atan2 jumps at the pi seam: going from 3.1 to -3.1 gives a raw difference of
  // -6.2, which becomes about 0.08 instead of nearly a full turn back.
  constexpr float pi = std::numbers::pi_v<float>;
  while (radians > pi) radians -= 2.f * pi;
  while (radians <= -pi) radians += 2.f * pi;
  return radians;
}

}  // namespace

std::optional<Gesture> GestureRecognizer::handle(const InputEvent& event) {
  switch (event.type) {
    case InputType::MouseButton: return mouse_button(event);
    case InputType::MouseMotion: return mouse_motion(event);
    case InputType::MouseWheel: return mouse_wheel(event);
    case InputType::TouchDown: return touch_down(event);
    case InputType::TouchUp: return touch_up(event);
    case InputType::TouchDrag: return touch_drag(event);
    default: return std::nullopt;
  }
}

void GestureRecognizer::reset() {
  mouse_down_ = false;
  mouse_travel_ = 0.f;
  touches_.clear();
  touch_travel_ = 0.f;
  touch_may_tap_ = false;
  pinch_distance_ = 0.f;
  pinch_angle_ = 0.f;
}

// ---- mouse -------------------------------------------------------------------------------

std::optional<Gesture> GestureRecognizer::mouse_button(const InputEvent& e) {
  if (e.button == MouseRight) {
    if (e.pressed) return at(GestureType::AltPress, position_of(e), false);
    return std::nullopt;
  }
  if (e.button != MouseLeft) return std::nullopt;
  if (e.pressed) {
    mouse_down_ = true;
    mouse_travel_ = 0.f;
    mouse_last_ = position_of(e);
    return std::nullopt;
  }
  const bool tap = mouse_down_ && mouse_travel_ < settings_.mouse_tap_distance;
  mouse_down_ = false;
  if (tap) return at(GestureType::Tap, position_of(e), false);
  return std::nullopt;
}

std::optional<Gesture> GestureRecognizer::mouse_motion(const InputEvent& e) {
  const Vec2 p = position_of(e);
  if (!mouse_down_) return at(GestureType::Hover, p, false);
  Gesture g = at(GestureType::Drag, p, false);
  g.delta = p - mouse_last_;
  mouse_last_ = p;
  // Adds up the path, not the displacement: 10 pixels out and 10 back make 20, over the default
  // 12, so the release is no tap.
  mouse_travel_ += glm::length(g.delta);
  return g;
}

std::optional<Gesture> GestureRecognizer::mouse_wheel(const InputEvent& e) {
  if (e.dy == 0.f) return std::nullopt;
  Gesture g = at(GestureType::Zoom, position_of(e), false);
  g.steps = e.dy;
  return g;
}

// ---- touch -------------------------------------------------------------------------------

void GestureRecognizer::reset_pinch_reference() {
  // Called whenever the set of fingers changes. Without it, lifting one of the first two of three
  // fingers would show up as a sudden spread and turn, because the pair being measured is a
  // different one.
  pinch_distance_ = 0.f;
  pinch_angle_ = 0.f;
  if (touches_.size() < 2) return;
  auto it = touches_.begin();
  const Vec2 a = it->second;
  const Vec2 b = (++it)->second;
  pinch_distance_ = glm::distance(a, b);
  pinch_angle_ = std::atan2(b.y - a.y, b.x - a.x);
}

std::optional<Gesture> GestureRecognizer::touch_down(const InputEvent& e) {
  touches_[e.finger] = position_of(e);
  if (touches_.size() == 1) {
    touch_travel_ = 0.f;
    touch_may_tap_ = true;
  } else {
    touch_may_tap_ = false;
  }
  reset_pinch_reference();
  return std::nullopt;
}

std::optional<Gesture> GestureRecognizer::touch_up(const InputEvent& e) {
  auto it = touches_.find(e.finger);
  if (it == touches_.end()) return std::nullopt;
  // Tested before the erase, so a size of 1 means this is the last finger. The may-tap flag, once
  // cleared by a second finger, stays false until a finger lands on an empty map.
  const bool tap = touches_.size() == 1 && touch_may_tap_ && touch_travel_ < settings_.touch_tap_distance;
  touches_.erase(it);
  reset_pinch_reference();
  if (tap) return at(GestureType::Tap, position_of(e), true);
  return std::nullopt;
}

std::optional<Gesture> GestureRecognizer::touch_drag(const InputEvent& e) {
  auto it = touches_.find(e.finger);
  if (it == touches_.end()) return std::nullopt;
  const Vec2 p = position_of(e);
  const Vec2 delta = p - it->second;
  it->second = p;
  if (touches_.size() == 1) {
    touch_travel_ += glm::length(delta);
    Gesture g = at(GestureType::Drag, p, true);
    g.delta = delta;
    return g;
  }
  auto first = touches_.begin();
  const Vec2 a = first->second;
  const Vec2 b = (++first)->second;
  const float distance = glm::distance(a, b);
  const float angle = std::atan2(b.y - a.y, b.x - a.x);
  std::optional<Gesture> pinch;
  if (pinch_distance_ > settings_.min_pinch_distance) {
    Gesture g = at(GestureType::Pinch, (a + b) * 0.5f, true);
    g.spread = distance - pinch_distance_;
    // Fingers on top of each other have no direction to turn.
    g.turn = distance > settings_.min_pinch_distance ? wrapped(angle - pinch_angle_) : 0.f;
    g.distance = distance;
    pinch = g;
  }
  // The reference moves on even when no pinch was reported, so each pinch carries only the change
  // since the last event: 100 to 110 pixels apart gives a spread of 10.
  pinch_distance_ = distance;
  pinch_angle_ = angle;
  return pinch;
}

}  // namespace eng::ui
