#pragma once
// Children in rows of `columns` cells, filled row by row. A column is as wide as its
// widest minimum and a row as tall as its tallest; columns (rows) holding a child that
// expands horizontally (vertically) share the free space.
//
// With equal columns the cells share the width evenly whatever each child needs (the
// minimum width is the widest child's in every column), and a last row that is not full
// keeps the same cell width: grids of cards (CardGrid).

#include "engine/ui/Control.hpp"

namespace eng::ui {

class GridContainer : public Control {
 public:
  struct Settings {
    std::string name{};
    int columns = 1;
    float h_separation = 4;
    float v_separation = 4;
    bool equal_columns = false;
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  GridContainer();
  explicit GridContainer(const Settings& settings);
  std::string_view kind() const override { return "Grid"; }

  void set_columns(int columns);
  int columns() const { return columns_; }
  void set_separation(float h, float v);
  float h_separation() const { return h_sep_; }
  float v_separation() const { return v_sep_; }
  void set_equal_columns(bool equal);
  bool equal_columns() const { return equal_; }
  // The width of one cell of equal columns when the grid is `width` wide.
  float cell_width(float width) const;

 protected:
  Vec2 compute_min_size() const override;
  float compute_height_for(float width) const override;
  void arrange() override;

 private:
  std::vector<Control*> shown() const;
  void column_widths(const std::vector<Control*>& kids, float width, std::vector<float>& out) const;
  void row_heights(const std::vector<Control*>& kids, const std::vector<float>& widths, float height,
                   std::vector<float>& out) const;

  // Columns in use: fewer children than columns need fewer, unless columns are equal.
  std::size_t used_columns(std::size_t children) const;

  int columns_ = 1;
  bool equal_ = false;
  float h_sep_ = 4;
  float v_sep_ = 4;
};

}  // namespace eng::ui
