/*
 * Turns pointer positions into a value within a range and draws the result as a track, a fill and
 * a grabber. Pointer input goes through follow() and then set_value(), which snaps the value,
 * stores it and emits only if it differs from the old one. Range and step changes pass the current
 * value through the same path. Drawing goes the other way, from the value through ratio() to a
 * position.
 */
#include "engine/ui/Slider.hpp"

#include "engine/ui/DrawList.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ui {

Slider::Slider() {
  set_cursor(Cursor::PointingHand);
  set_focusable(true);
}

Slider::Slider(const Settings& s) : Slider() {
  apply_settings(s);
  step_ = s.step > 0 && std::isfinite(s.step) ? s.step : 0;
  // The step must be stored first, because set_range() and set_value() both snap with it.
  set_range(s.min, s.max);
  set_value(s.value);
  disabled_ = s.disabled;
  grabber_ = std::max(1.0f, s.grabber_size);
}

void Slider::set_range(double min, double max) {
  min_ = std::isfinite(min) ? min : 0.0;
  max_ = std::isfinite(max) ? std::max(max, min_) : min_;
  set_value(value_);
}

void Slider::set_step(double step) {
  step_ = step > 0 && std::isfinite(step) ? step : 0;
  set_value(value_);
}

double Slider::snapped(double v) const {
  if (!std::isfinite(v)) v = min_;
  v = std::clamp(v, min_, max_);
  if (step_ <= 0) return v;
  // The nearest step, or the end of the range when that is nearer (it may lie off the
  // step grid and must stay reachable).
  const double s = std::min(max_, min_ + std::round((v - min_) / step_) * step_);
  // With a range of 0 to 10 and step 4, 9.5 rounds to 8 but lies 0.5 from the end, so it becomes
  // 10; 8.9 stays at 8.
  return max_ - v < std::abs(s - v) ? max_ : s;
}

void Slider::set_value(double value) {
  const double v = snapped(value);
  if (v == value_) return;
  value_ = v;
  value_changed.emit(v);
}

double Slider::ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

void Slider::set_grabber_size(float size) {
  grabber_ = std::max(1.0f, size);
  invalidate_min();
}

Vec2 Slider::compute_min_size() const { return {grabber_ * 3, grabber_}; }

void Slider::follow(float local_x) {
  // The grabber's centre travels between half a grabber in from either end.
  const float travel = std::max(1.0f, size().x - grabber_);
  // At width 240 with a grabber of 40 the travel is 200, so a press at 120 gives (120 - 20) / 200
  // = 0.5.
  const double t = std::clamp((local_x - grabber_ * 0.5f) / travel, 0.0f, 1.0f);
  set_value(min_ + t * (max_ - min_));
}

void Slider::on_pointer_down(const PointerEvent& e) {
  // While one pointer drags, a second one is ignored and cannot take the grabber over.
  if (disabled_ || dragging_) return;
  dragging_ = true;
  pointer_ = e.pointer;
  follow(e.local.x);
}

void Slider::on_pointer_move(const PointerEvent& e) {
  if (dragging_ && e.pointer == pointer_) follow(e.local.x);
}

void Slider::on_pointer_up(const PointerEvent& e, bool) {
  if (e.pointer == pointer_) dragging_ = false;
}

void Slider::draw(DrawList& list, const Xform& x) const {
  const float w = size().x, h = size().y;
  const float track_y = (h - track_height_) * 0.5f;
  const float cx = grabber_ * 0.5f + static_cast<float>(ratio()) * std::max(0.0f, w - grabber_);
  list.add_box(x.apply(Rect{0, track_y, w, track_height_}), theme_box("track"));
  list.add_box(x.apply(Rect{0, track_y, cx, track_height_}), theme_box("fill"));
  const float g = std::min(grabber_, h);
  const bool lit = !disabled_ && (hovered() || dragging_);
  list.push_opacity(disabled_ ? 0.5f : 1.0f);
  list.add_box(x.apply(Rect{cx - g * 0.5f, (h - g) * 0.5f, g, g}), theme_box(lit ? "grabber_hover" : "grabber"));
  list.pop_opacity();
}

}  // namespace eng::ui
