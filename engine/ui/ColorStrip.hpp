#pragma once
// A solid colour over the whole rectangle (dividers, accent bars, backdrops). Lets
// presses through unless told otherwise.

#include "engine/ui/Control.hpp"

namespace eng::ui {

class ColorStrip : public Control {
 public:
  struct Settings {
    std::string name{};
    Color color{1, 1, 1, 1};
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  explicit ColorStrip(Color color = {1, 1, 1, 1}) : color_(color) { set_press_mode(PressMode::Ignore); }
  explicit ColorStrip(const Settings& s) : ColorStrip(s.color) { apply_settings(s); }
  std::string_view kind() const override { return "ColorStrip"; }

  void set_color(Color color) { color_ = color; }
  Color color() const { return color_; }

 protected:
  void draw(DrawList& list, const Xform& x) const override;

 private:
  Color color_;
};

}  // namespace eng::ui
