/*
 * Paints one style box over the control's full rectangle, transform applied.
 */
#include "engine/ui/Panel.hpp"

#include "engine/ui/DrawList.hpp"

namespace eng::ui {

void Panel::draw(DrawList& list, const Xform& x) const {
  list.add_box(x.apply(Rect{0, 0, size().x, size().y}), style());
}

}  // namespace eng::ui
