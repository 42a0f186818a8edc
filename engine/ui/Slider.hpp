#pragma once
// A horizontal slider over a range, snapped to a step. Pressing the track jumps to the
// point; dragging follows the pointer (the slider keeps the drag for itself, so a scroll
// area around it does not take it). `value_changed` fires on every change of value.

#include "engine/ui/Control.hpp"

namespace eng::ui {

class Slider : public Control {
 public:
  struct Settings {
    std::string name{};
    double min = 0;
    double max = 100;
    double step = 1;
    double value = 0;
    bool disabled = false;
    float grabber_size = 40;
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  Slider();
  explicit Slider(const Settings& settings);
  std::string_view kind() const override { return "Slider"; }

  void set_range(double min, double max);
  void set_step(double step);
  void set_value(double value);
  double min() const { return min_; }
  double max() const { return max_; }
  double step() const { return step_; }
  double value() const { return value_; }
  double ratio() const;
  void set_disabled(bool disabled) { disabled_ = disabled; }
  bool disabled() const { return disabled_; }

  // Styles: "track", "fill", "grabber", "grabber_hover".
  void set_grabber_size(float size);

  Signal<double> value_changed;

 protected:
  Vec2 compute_min_size() const override;
  void draw(DrawList& list, const Xform& x) const override;
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_move(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e, bool inside) override;
  void on_pointer_cancel() override { dragging_ = false; }
  bool claims_drag() const override { return !disabled_; }

 private:
  double snapped(double v) const;
  void follow(float local_x);

  double min_ = 0;
  double max_ = 100;
  double step_ = 1;
  double value_ = 0;
  float grabber_ = 40;
  float track_height_ = 12;
  bool disabled_ = false;
  bool dragging_ = false;
  int pointer_ = kMousePointer;
};

}  // namespace eng::ui
