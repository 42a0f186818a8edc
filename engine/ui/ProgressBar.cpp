/*
 * Turns a value within a range into a fill width and an optional centred percentage. The value is
 * stored unclamped, and ratio() limits it on reading, so a later range change still sees the
 * original number. Drawing and the text both go through ratio().
 */
#include "engine/ui/ProgressBar.hpp"

#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ProgressBar::ProgressBar() { set_press_mode(PressMode::Ignore); }

ProgressBar::ProgressBar(const Settings& s) : ProgressBar() {
  apply_settings(s);
  set_range(s.min, s.max);
  set_value(s.value);
  show_percentage_ = s.show_percentage;
}

void ProgressBar::set_range(double min, double max) {
  // A non-finite max collapses the range onto the new min, so min_ must be assigned first.
  min_ = std::isfinite(min) ? min : 0.0;
  max_ = std::isfinite(max) ? max : min_;
}

void ProgressBar::set_value(double value) { value_ = std::isfinite(value) ? value : min_; }

double ProgressBar::ratio() const {
  // An empty or reversed range would divide by zero or flip the sign, so the bar is either full or
  // empty.
  if (max_ <= min_) return value_ >= max_ ? 1.0 : 0.0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

void ProgressBar::set_show_percentage(bool show) {
  if (show_percentage_ == show) return;
  show_percentage_ = show;
  invalidate_min();
}

std::string ProgressBar::percentage_text() const {
  // The small addend absorbs rounding: 0.29 * 100.0 falls just under 29 and would otherwise show
  // 28%.
  return std::to_string(static_cast<int>(std::floor(ratio() * 100.0 + 1e-9))) + "%";
}

Vec2 ProgressBar::compute_min_size() const {
  const BoxStyle& bg = theme_box("background");
  Vec2 m{bg.content_margin.left + bg.content_margin.right, bg.content_margin.top + bg.content_margin.bottom};
  if (show_percentage_) {
    // Measuring the fixed "100%" keeps the minimum size independent of the value, so set_value
    // needs no invalidation.
    if (TextEngine* te = text_engine()) m += te->measure("100%", theme_font_size());
  }
  return m;
}

void ProgressBar::draw(DrawList& list, const Xform& x) const {
  const Rect whole{0, 0, size().x, size().y};
  list.add_box(x.apply(whole), theme_box("background"));
  const float w = static_cast<float>(ratio() * whole.w);
  if (w > 0) list.add_box(x.apply(Rect{0, 0, w, whole.h}), theme_box("fill"));
  if (!show_percentage_) return;
  TextEngine* te = text_engine();
  if (!te) return;
  const auto l = te->layout(percentage_text(), theme_font_size() * x.scale.y);
  const Rect screen = x.apply(whole);
  list.add_text({screen.x + (screen.w - l->size.x) * 0.5f, screen.y + (screen.h - l->size.y) * 0.5f}, l,
                theme_color("text"));
}

}  // namespace eng::ui
