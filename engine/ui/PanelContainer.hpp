#pragma once
// A box style drawn behind its children, which sit inside the style's content margins
// and follow their size flags. Takes presses by default (cards, frames).

#include "engine/ui/MarginContainer.hpp"

namespace eng::ui {

class PanelContainer : public MarginContainer {
 public:
  PanelContainer();
  explicit PanelContainer(const BoxStyle& style);
  std::string_view kind() const override { return "PanelContainer"; }

  void set_style(const BoxStyle& style) { set_box_override("panel", style); }
  const BoxStyle& style() const { return theme_box("panel"); }

 protected:
  Sides content_margins() const override { return style().content_margin; }
  void draw(DrawList& list, const Xform& x) const override;
};

}  // namespace eng::ui
