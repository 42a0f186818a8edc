/*
 * Fills the element's whole rectangle, transformed for drawing, with one colour.
 */
#include "engine/ui/ColorStrip.hpp"

#include "engine/ui/DrawList.hpp"

namespace eng::ui {

void ColorStrip::draw(DrawList& list, const Xform& x) const {
  list.add_rect(x.apply(Rect{0, 0, size().x, size().y}), color_);
}

}  // namespace eng::ui
