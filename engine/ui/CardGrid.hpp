#pragma once
// Cards in rows of `columns` cells of equal width, filled row by row: the cells share
// the width after the separations, whatever each card needs, and a row is as tall as its
// tallest card at that width (cards fill their cells unless their size flags say
// otherwise). A last row that is not full keeps the same cell width, so a card never
// grows wider than its neighbours above. The minimum width is the widest card's
// minimum in every column.

#include "engine/ui/Control.hpp"

namespace eng::ui {

class CardGrid : public Control {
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

  CardGrid();
  explicit CardGrid(const Settings& settings);
  std::string_view kind() const override { return "CardGrid"; }

  void set_columns(int columns);
  int columns() const { return columns_; }
  void set_separation(float h, float v);
  // The width of one cell when the grid is `width` wide.
  float cell_width(float width) const;

 protected:
  Vec2 compute_min_size() const override;
  float compute_height_for(float width) const override;
  void arrange() override;

 private:
  std::vector<Control*> shown() const;
  std::vector<float> row_heights(const std::vector<Control*>& cards, float cell) const;

  int columns_ = 2;
  float h_sep_ = 12;
  float v_sep_ = 12;
};

}  // namespace eng::ui
