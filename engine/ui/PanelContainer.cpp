#include "engine/ui/PanelContainer.hpp"

#include "engine/ui/DrawList.hpp"

namespace eng::ui {

PanelContainer::PanelContainer() { set_press_mode(PressMode::Stop); }

PanelContainer::PanelContainer(const BoxStyle& style) : PanelContainer() { set_style(style); }

void PanelContainer::draw(DrawList& list, const Xform& x) const {
  list.add_box(x.apply(Rect{0, 0, size().x, size().y}), style());
}

}  // namespace eng::ui
