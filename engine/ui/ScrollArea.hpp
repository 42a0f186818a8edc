#pragma once
// Vertical scrolling of one content element (its first visible child), never sideways:
// the content is as wide as the area and at least as tall. Scrolls by wheel, by mouse or
// touch drag once the pointer moved past the drag threshold (a smaller movement stays a
// press on what lies under it), and glides on after a flick. Clips its content.

#include "engine/ui/Control.hpp"

namespace eng::ui {

class ScrollArea : public Control {
 public:
  struct Settings {
    std::string name{};
    bool show_indicator = true;
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  ScrollArea();
  explicit ScrollArea(const Settings& settings);
  std::string_view kind() const override { return "ScrollArea"; }

  float scroll() const { return scroll_; }
  void set_scroll(float offset);
  float max_scroll() const;
  float content_height() const { return content_h_; }
  Control* content() const;

  void set_drag_threshold(float units) { threshold_ = units; }
  void set_wheel_step(float units) { wheel_step_ = units; }
  void set_kinetic(bool on) { kinetic_ = on; }
  // A thin bar along the right edge shows the position while the content overflows.
  void set_show_indicator(bool on) { indicator_ = on; }
  float velocity() const { return velocity_; }

 protected:
  Vec2 compute_min_size() const override;
  float compute_height_for(float width) const override;
  void arrange() override;

  bool takes_drags() const override { return true; }
  float drag_threshold() const override { return threshold_; }
  void on_drag_armed() override { velocity_ = 0; }
  void on_drag(Vec2 delta) override;
  void on_drag_end(Vec2 velocity) override;
  bool on_wheel(float steps) override;
  void draw_over(DrawList& list, const Xform& x) const override;

 private:
  void place_content();
  bool glide(double dt);

  float scroll_ = 0;
  float content_h_ = 0;
  float threshold_ = 16;
  float wheel_step_ = 90;
  bool kinetic_ = true;
  bool indicator_ = true;
  float velocity_ = 0;
  bool gliding_ = false;
};

}  // namespace eng::ui
