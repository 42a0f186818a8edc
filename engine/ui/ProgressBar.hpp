#pragma once
// A horizontal bar from min to max: a background style over the whole rectangle and a
// fill style over the part the value reaches, with an optional percentage text.

#include "engine/text/TextLayout.hpp"
#include "engine/ui/Control.hpp"

namespace eng::ui {

class ProgressBar : public Control {
 public:
  struct Settings {
    std::string name{};
    double min = 0;
    double max = 100;
    double value = 0;
    bool show_percentage = true;
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  ProgressBar();
  explicit ProgressBar(const Settings& settings);
  std::string_view kind() const override { return "ProgressBar"; }

  void set_range(double min, double max);
  void set_value(double value);
  double min() const { return min_; }
  double max() const { return max_; }
  double value() const { return value_; }
  // Share of the range the value reaches, 0..1.
  double ratio() const;

  void set_show_percentage(bool show);
  bool show_percentage() const { return show_percentage_; }
  std::string percentage_text() const;
  void set_background_style(const BoxStyle& style) { set_box_override("background", style); }
  void set_fill_style(const BoxStyle& style) { set_box_override("fill", style); }
  void set_font_size(float size) { set_font_size_override(size); }

 protected:
  Vec2 compute_min_size() const override;
  void draw(DrawList& list, const Xform& x) const override;

 private:
  double min_ = 0;
  double max_ = 100;
  double value_ = 0;
  bool show_percentage_ = true;
};

}  // namespace eng::ui
