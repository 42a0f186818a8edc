#pragma once
// A plain box style over its whole rectangle; children are placed by their anchors.
// Takes presses by default.

#include "engine/ui/Control.hpp"

namespace eng::ui {

class Panel : public Control {
 public:
  struct Settings {
    std::string name{};
    BoxStyle style{};
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  Panel() = default;
  explicit Panel(const BoxStyle& style) { set_style(style); }
  explicit Panel(const Settings& s) : Panel(s.style) { apply_settings(s); }
  std::string_view kind() const override { return "Panel"; }

  void set_style(const BoxStyle& style) { set_box_override("panel", style); }
  const BoxStyle& style() const { return theme_box("panel"); }

 protected:
  void draw(DrawList& list, const Xform& x) const override;
};

}  // namespace eng::ui
