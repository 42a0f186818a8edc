/*
 * Centres each visible child at its minimum size; its own minimum is the largest child on each
 * axis.
 */
#include "engine/ui/CenterContainer.hpp"

#include <algorithm>

namespace eng::ui {

CenterContainer::CenterContainer() { set_press_mode(PressMode::Pass); }

CenterContainer::CenterContainer(const Settings& s) : CenterContainer() { apply_settings(s); }

Vec2 CenterContainer::compute_min_size() const {
  Vec2 out{0, 0};
  for (const auto& c : children()) {
    if (c->visible()) out = glm::max(out, Vec2{c->min_size().x, c->min_height_for(c->min_size().x)});
  }
  return out;
}

void CenterContainer::arrange() {
  const Vec2 area = size();
  for (const auto& c : children()) {
    if (!c->visible()) continue;
    const float w = std::min(c->min_size().x, area.x);
    // Measured at the possibly narrowed width. Height is not capped: 140 in an area of 100 starts
    // at -20 and overflows both ends.
    const float h = c->min_height_for(w);
    place_child(*c, Rect{(area.x - w) * 0.5f, (area.y - h) * 0.5f, w, h});
  }
}

}  // namespace eng::ui
