#include "engine/ui/ScrollArea.hpp"

#include "engine/ui/DrawList.hpp"
#include "engine/ui/UiRoot.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
constexpr float kStopSpeed = 12.0f;   // units per second below which a glide ends
constexpr float kFriction = 4.0f;     // velocity decays by e^(-kFriction * seconds)
}  // namespace

ScrollArea::ScrollArea() { set_clip_children(true); }

ScrollArea::ScrollArea(const Settings& s) : ScrollArea() {
  apply_settings(s);
  indicator_ = s.show_indicator;
}

Control* ScrollArea::content() const {
  for (const auto& c : children()) {
    if (c->visible()) return c.get();
  }
  return nullptr;
}

Vec2 ScrollArea::compute_min_size() const {
  // As wide as the content needs (there is no sideways scrolling); any height will do.
  const Control* c = content();
  return {c ? c->min_size().x : 0.0f, 0.0f};
}

float ScrollArea::compute_height_for(float) const { return 0; }

float ScrollArea::max_scroll() const { return std::max(0.0f, content_h_ - size().y); }

void ScrollArea::arrange() {
  Control* c = content();
  content_h_ = c ? std::max(size().y, c->min_height_for(size().x)) : 0.0f;
  scroll_ = std::clamp(scroll_, 0.0f, max_scroll());
  for (const auto& child : children()) {
    if (child.get() != c && child->visible()) place_child(*child, anchored_rect(*child));
  }
  place_content();
}

void ScrollArea::place_content() {
  if (Control* c = content()) place_child(*c, Rect{0, -scroll_, size().x, content_h_});
}

void ScrollArea::set_scroll(float offset) {
  const float clamped = std::clamp(offset, 0.0f, max_scroll());
  if (clamped == scroll_) return;
  scroll_ = clamped;
  place_content();
}

void ScrollArea::on_drag(Vec2 delta) {
  // The delta arrives in screen units; this area's own scale turns it into content units.
  const float s = global_xform().scale.y;
  set_scroll(scroll_ - delta.y / (s != 0 ? s : 1.0f));
}

void ScrollArea::on_drag_end(Vec2 velocity) {
  const float s = global_xform().scale.y;
  velocity_ = -velocity.y / (s != 0 ? s : 1.0f);
  if (!kinetic_ || std::abs(velocity_) < kStopSpeed || !root()) {
    velocity_ = 0;
    return;
  }
  if (gliding_) return;
  gliding_ = true;
  root()->animator().every_frame(*this, [this](double dt) { return glide(dt); });
}

bool ScrollArea::glide(double dt) {
  const float before = scroll_;
  set_scroll(scroll_ + velocity_ * static_cast<float>(dt));
  velocity_ *= std::exp(-kFriction * static_cast<float>(dt));
  // A glide ends when it slows down or runs into either end.
  if (std::abs(velocity_) < kStopSpeed || (scroll_ == before && dt > 0)) {
    velocity_ = 0;
    gliding_ = false;
    return false;
  }
  return true;
}

bool ScrollArea::on_wheel(float steps) {
  if (max_scroll() <= 0) return false;
  velocity_ = 0;
  set_scroll(scroll_ - steps * wheel_step_);
  return true;
}

}  // namespace eng::ui

namespace eng::ui {

void ScrollArea::draw_over(DrawList& list, const Xform& x) const {
  const float h = size().y;
  if (!indicator_ || max_scroll() <= 0 || h <= 0) return;
  constexpr float kWidth = 5, kInset = 4;
  const float bar = std::max(40.0f, h * h / content_h_);
  const float y = (h - bar) * (scroll_ / max_scroll());
  BoxStyle style = BoxStyle::flat(theme_color("indicator", {1, 1, 1, 0.28f}), {}, kWidth * 0.5f);
  list.add_box(x.apply(Rect{size().x - kWidth - kInset, y, kWidth, bar}), style);
}

}  // namespace eng::ui
