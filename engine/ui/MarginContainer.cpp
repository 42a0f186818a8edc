/*
 * Insets the control's rectangle by its margins and gives each visible child that same inner
 * rectangle, so children overlap instead of lining up. Minimum size and height are therefore the
 * largest child's plus the margins, not a sum. Measuring and arranging both read the margins
 * through the virtual content_margins(), so an override changes them together.
 */
#include "engine/ui/MarginContainer.hpp"

#include <algorithm>

namespace eng::ui {

MarginContainer::MarginContainer(Sides margins) : margins_(margins) { set_press_mode(PressMode::Pass); }

MarginContainer::MarginContainer(const Settings& s) : MarginContainer(s.margins) { apply_settings(s); }

void MarginContainer::set_margins(Sides margins) {
  if (margins_ == margins) return;
  margins_ = margins;
  invalidate_min();
}

Vec2 MarginContainer::compute_min_size() const {
  const Sides m = content_margins();
  Vec2 out{0, 0};
  for (const auto& c : children()) {
    if (c->visible()) out = glm::max(out, c->min_size());
  }
  return out + Vec2{(m.left + m.right), (m.top + m.bottom)};
}

float MarginContainer::compute_height_for(float width) const {
  const Sides m = content_margins();
  const float inner = std::max(0.0f, width - (m.left + m.right));
  float h = 0;
  for (const auto& c : children()) {
    if (!c->visible()) continue;
    // With width 100 and side margins of 10, a Fill child is measured at 80, a non-Fill child of
    // minimum width 50 at 50.
    const float w = c->h_size().mode == SizeMode::Fill ? inner : std::min(c->min_size().x, inner);
    h = std::max(h, c->min_height_for(w));
  }
  return h + (m.top + m.bottom);
}

void MarginContainer::arrange() {
  const Sides m = content_margins();
  const Rect inner{m.left, m.top, std::max(0.0f, size().x - (m.left + m.right)),
                   std::max(0.0f, size().y - (m.top + m.bottom))};
  for (const auto& c : children()) {
    if (c->visible()) fit_child(*c, inner);
  }
}

}  // namespace eng::ui
