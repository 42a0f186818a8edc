#pragma once
// Keeps each child at its minimum size in the middle of its own rectangle (never wider
// than the rectangle).

#include "engine/ui/Control.hpp"

namespace eng::ui {

class CenterContainer : public Control {
 public:
  CenterContainer();
  explicit CenterContainer(const Settings& settings);
  std::string_view kind() const override { return "Center"; }

 protected:
  Vec2 compute_min_size() const override;
  void arrange() override;
};

}  // namespace eng::ui
