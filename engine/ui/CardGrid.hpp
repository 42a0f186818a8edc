#pragma once
// A grid of cards: equal columns (two by default) that share the width evenly whatever
// each card needs, rows as tall as their tallest card at that width, 12 units apart.
// The two-column lists of hero cards and building cards are made of it.

#include "engine/ui/GridContainer.hpp"

namespace eng::ui {

class CardGrid : public GridContainer {
 public:
  struct Settings {
    std::string name{};
    int columns = 2;
    float h_separation = 12;
    float v_separation = 12;
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  CardGrid() : CardGrid(Settings{}) {}
  explicit CardGrid(const Settings& s)
      : GridContainer(GridContainer::Settings{.name = s.name,
                                              .columns = s.columns,
                                              .h_separation = s.h_separation,
                                              .v_separation = s.v_separation,
                                              .equal_columns = true,
                                              .min_size = s.min_size,
                                              .h_size = s.h_size,
                                              .v_size = s.v_size,
                                              .press = s.press,
                                              .visible = s.visible}) {}
  std::string_view kind() const override { return "CardGrid"; }
};

}  // namespace eng::ui
