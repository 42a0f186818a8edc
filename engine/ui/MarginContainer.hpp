#pragma once
// Holds its children inside fixed margins; each child follows its size flags within.

#include "engine/ui/Control.hpp"

namespace eng::ui {

class MarginContainer : public Control {
 public:
  struct Settings {
    std::string name{};
    Sides margins{};
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  explicit MarginContainer(Sides margins = {});
  explicit MarginContainer(const Settings& settings);
  std::string_view kind() const override { return "Margin"; }

  void set_margins(Sides margins);
  const Sides& margins() const { return margins_; }

 protected:
  Vec2 compute_min_size() const override;
  float compute_height_for(float width) const override;
  void arrange() override;
  // The margins in use; a panel takes them from its box style.
  virtual Sides content_margins() const { return margins_; }

 private:
  Sides margins_;
};

}  // namespace eng::ui
