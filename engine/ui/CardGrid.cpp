/*
 * Lays visible children out in equal columns, filling rows from left to right. Measuring and
 * arranging both go through cell_width() and row_heights(), so the height reported for a width
 * matches the rows placed at that width.
 */
#include "engine/ui/CardGrid.hpp"

#include <algorithm>

namespace eng::ui {

CardGrid::CardGrid() { set_press_mode(PressMode::Pass); }

CardGrid::CardGrid(const Settings& s) : CardGrid() {
  apply_settings(s);
  columns_ = std::max(1, s.columns);
  h_sep_ = s.h_separation;
  v_sep_ = s.v_separation;
}

void CardGrid::set_columns(int columns) {
  // Clamped to 1 because cell_width() and row_heights() divide by the count.
  columns = std::max(1, columns);
  if (columns_ == columns) return;
  columns_ = columns;
  invalidate_min();
}

void CardGrid::set_separation(float h, float v) {
  h_sep_ = h;
  v_sep_ = v;
  invalidate_min();
}

float CardGrid::cell_width(float width) const {
  const float seps = h_sep_ * static_cast<float>(columns_ - 1);
  // 412 wide with two columns and a gap of 12 gives cells of 200; gaps wider than the grid give 0.
  return std::max(0.0f, (width - seps) / static_cast<float>(columns_));
}

std::vector<Control*> CardGrid::shown() const {
  std::vector<Control*> out;
  for (const auto& c : children()) {
    if (c->visible()) out.push_back(c.get());
  }
  return out;
}

std::vector<float> CardGrid::row_heights(const std::vector<Control*>& cards, float cell) const {
  const auto cols = static_cast<std::size_t>(columns_);
  // Rounds up: five cards in two columns make (5 + 1) / 2 = 3 rows.
  std::vector<float> rows((cards.size() + cols - 1) / cols, 0.0f);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Control& c = *cards[i];
    // Has to match the width fit_child() will give the card, or wrapped text would be measured at
    // the wrong height.
    const float w = c.h_size().mode == SizeMode::Fill ? cell : std::min(cell, c.min_size().x);
    rows[i / cols] = std::max(rows[i / cols], c.min_height_for(w));
  }
  return rows;
}

Vec2 CardGrid::compute_min_size() const {
  const auto cards = shown();
  if (cards.empty()) return {0, 0};
  float widest = 0;
  for (const Control* c : cards) widest = std::max(widest, c->min_size().x);
  // cell_width() undoes this sum, so a cell comes out as wide as the widest card: 2 * 150 + 12 =
  // 312, and (312 - 12) / 2 = 150.
  const float width = widest * static_cast<float>(columns_) + h_sep_ * static_cast<float>(columns_ - 1);
  return {width, compute_height_for(width)};
}

float CardGrid::compute_height_for(float width) const {
  const auto rows = row_heights(shown(), cell_width(width));
  if (rows.empty()) return 0;
  float h = v_sep_ * static_cast<float>(rows.size() - 1);
  for (float r : rows) h += r;
  return h;
}

void CardGrid::arrange() {
  const auto cards = shown();
  if (cards.empty()) return;
  const float cell = cell_width(size().x);  // cards wider than it are squeezed to it
  const auto rows = row_heights(cards, cell);
  const auto cols = static_cast<std::size_t>(columns_);
  float y = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t col = 0; col < cols; ++col) {
      const std::size_t i = row * cols + col;
      if (i >= cards.size()) break;
      fit_child(*cards[i], Rect{static_cast<float>(col) * (cell + h_sep_), y, cell, rows[row]});
    }
    y += rows[row] + v_sep_;
  }
}

}  // namespace eng::ui
