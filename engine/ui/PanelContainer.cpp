/*
 * Draws a style box over its whole rectangle and can cut its children to the inside of that box's
 * border. The clip flag is kept here and also passed to the base as child clipping. While it is
 * set, clip_shape derives the area and radii from the current style.
 */
#include "engine/ui/PanelContainer.hpp"

#include "engine/ui/DrawList.hpp"

#include <algorithm>

namespace eng::ui {

PanelContainer::PanelContainer() { set_press_mode(PressMode::Stop); }

PanelContainer::PanelContainer(const BoxStyle& style) : PanelContainer() { set_style(style); }

PanelContainer::PanelContainer(const Settings& s) : PanelContainer(s.style) {
  apply_settings(s);
  set_clip_to_shape(s.clip_to_shape);
}

void PanelContainer::set_clip_to_shape(bool clip) {
  clip_to_shape_ = clip;
  set_clip_children(clip);
}

void PanelContainer::clip_shape(Rect& area, Corners& radius) const {
  if (!clip_to_shape_) {
    Control::clip_shape(area, radius);
    return;
  }
  // The inner edge of the border: each corner loses the wider of its two borders.
  const BoxStyle& s = style();
  const Sides& b = s.border_width;
  const Corners& r = s.corner_radius;
  // A 100 by 60 box with borders of 2 and radii of 8 gives {2, 2, 96, 56} and radii of 6.
  area = {b.left, b.top, std::max(0.0f, size().x - b.left - b.right), std::max(0.0f, size().y - b.top - b.bottom)};
  radius = {std::max(0.0f, r.top_left - std::max(b.left, b.top)), std::max(0.0f, r.top_right - std::max(b.top, b.right)),
            std::max(0.0f, r.bottom_right - std::max(b.right, b.bottom)),
            std::max(0.0f, r.bottom_left - std::max(b.bottom, b.left))};
}

void PanelContainer::draw(DrawList& list, const Xform& x) const {
  list.add_box(x.apply(Rect{0, 0, size().x, size().y}), style());
}

}  // namespace eng::ui
