#pragma once
// A plain box style over its whole rectangle; children are placed by their anchors.
// Takes presses by default.

#include "engine/ui/Control.hpp"

namespace eng::ui {

class Panel : public Control {
 public:
  Panel() = default;
  explicit Panel(const BoxStyle& style) { set_style(style); }
  std::string_view kind() const override { return "Panel"; }

  void set_style(const BoxStyle& style) { set_box_override("panel", style); }
  const BoxStyle& style() const { return theme_box("panel"); }

 protected:
  void draw(DrawList& list, const Xform& x) const override;
};

}  // namespace eng::ui
