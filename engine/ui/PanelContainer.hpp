#pragma once
// A box style drawn behind its children, which sit inside the style's content margins
// and follow their size flags. Takes presses by default (cards, frames). Clipped to its
// shape, the children show only inside the border's rounded inner edge (portrait frames).

#include "engine/ui/MarginContainer.hpp"

namespace eng::ui {

class PanelContainer : public MarginContainer {
 public:
  struct Settings {
    std::string name{};
    BoxStyle style{};
    bool clip_to_shape = false;
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  PanelContainer();
  explicit PanelContainer(const BoxStyle& style);
  explicit PanelContainer(const Settings& settings);
  std::string_view kind() const override { return "PanelContainer"; }

  void set_style(const BoxStyle& style) { set_box_override("panel", style); }
  const BoxStyle& style() const { return theme_box("panel"); }
  void set_clip_to_shape(bool clip);
  bool clip_to_shape() const { return clip_to_shape_; }

 protected:
  Sides content_margins() const override { return style().content_margin; }
  void draw(DrawList& list, const Xform& x) const override;
  void clip_shape(Rect& area, Corners& radius) const override;

 private:
  bool clip_to_shape_ = false;
};

}  // namespace eng::ui
