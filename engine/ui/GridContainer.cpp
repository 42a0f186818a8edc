/*
 * Lays out the visible children so that child i sits in row i / cols and column i % cols. Widths
 * are settled before heights, because a child's height can depend on the width it gets. Measuring
 * for a width and arranging go through the same two helpers, and the setters invalidate the cached
 * minimum when the shape changes.
 */
#include "engine/ui/GridContainer.hpp"

#include "engine/ui/Distribute.hpp"

#include <algorithm>

namespace eng::ui {

namespace {
float seps(std::size_t count, float sep) { return count > 1 ? sep * static_cast<float>(count - 1) : 0.0f; }
}  // namespace

GridContainer::GridContainer() { set_press_mode(PressMode::Pass); }

GridContainer::GridContainer(const Settings& s) : GridContainer() {
  apply_settings(s);
  // At least one column is kept here and in set_columns, since cell_width divides by the count.
  columns_ = std::max(1, s.columns);
  h_sep_ = s.h_separation;
  v_sep_ = s.v_separation;
  equal_ = s.equal_columns;
}

void GridContainer::set_equal_columns(bool equal) {
  if (equal_ == equal) return;
  equal_ = equal;
  invalidate_min();
}

std::size_t GridContainer::used_columns(std::size_t children) const {
  const auto cols = static_cast<std::size_t>(columns_);
  // Without equal columns this is zero for no children, and the row count divides by it, so
  // callers return early when nothing is shown.
  return equal_ ? cols : std::min(cols, children);
}

float GridContainer::cell_width(float width) const {
  const auto cols = static_cast<std::size_t>(columns_);
  // A width of 320 with three columns and a separation of 10 gives (320 - 20) / 3 = 100.
  // Separations wider than the grid give 0, not a negative width.
  return std::max(0.0f, (width - seps(cols, h_sep_)) / static_cast<float>(cols));
}

void GridContainer::set_columns(int columns) {
  columns = std::max(1, columns);
  if (columns_ == columns) return;
  columns_ = columns;
  invalidate_min();
}

void GridContainer::set_separation(float h, float v) {
  h_sep_ = h;
  v_sep_ = v;
  invalidate_min();
}

std::vector<Control*> GridContainer::shown() const {
  std::vector<Control*> out;
  for (const auto& c : children()) {
    if (c->visible()) out.push_back(c.get());
  }
  return out;
}

void GridContainer::column_widths(const std::vector<Control*>& kids, float width,
                                  std::vector<float>& out) const {
  const std::size_t cols = used_columns(kids.size());
  if (equal_) {
    out.assign(cols, cell_width(width));
    return;
  }
  std::vector<Slot> slots(cols, Slot{0, false, 1});
  for (std::size_t i = 0; i < kids.size(); ++i) {
    Slot& s = slots[i % cols];
    s.min = std::max(s.min, kids[i]->min_size().x);
    // One expanding child is enough to make its whole column expand.
    s.expand = s.expand || kids[i]->h_size().expand;
  }
  distribute(slots, width - seps(cols, h_sep_), out, true);
}

void GridContainer::row_heights(const std::vector<Control*>& kids, const std::vector<float>& widths,
                                float height, std::vector<float>& out) const {
  const std::size_t cols = widths.size();
  // Rounds up so a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const std::size_t rows = (kids.size() + cols - 1) / cols;
  std::vector<Slot> slots(rows, Slot{0, false, 1});
  for (std::size_t i = 0; i < kids.size(); ++i) {
    Slot& s = slots[i / cols];
    const Control& c = *kids[i];
    // A child is measured at the width it is expected to get: the full column if it fills,
    // otherwise its own minimum, capped by the column. A width that is too large could understate
    // the height of content that wraps.
    const float w = c.h_size().mode == SizeMode::Fill ? widths[i % cols] : std::min(c.min_size().x, widths[i % cols]);
    s.min = std::max(s.min, c.min_height_for(w));
    s.expand = s.expand || c.v_size().expand;
  }
  distribute(slots, height - seps(rows, v_sep_), out);
}

Vec2 GridContainer::compute_min_size() const {
  const auto kids = shown();
  if (kids.empty()) return {0, 0};
  const std::size_t cols = used_columns(kids.size());
  const std::size_t rows = (kids.size() + cols - 1) / cols;
  std::vector<float> col_w(cols, 0), row_h(rows, 0);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const Vec2 m = kids[i]->min_size();
    col_w[i % cols] = std::max(col_w[i % cols], m.x);
    row_h[i / cols] = std::max(row_h[i / cols], m.y);
  }
  // The widest column sets them all, so minimums of 40, 70 and 50 become three times 70.
  if (equal_) col_w.assign(cols, *std::max_element(col_w.begin(), col_w.end()));
  Vec2 out{seps(cols, h_sep_), seps(rows, v_sep_)};
  for (float w : col_w) out.x += w;
  for (float h : row_h) out.y += h;
  return out;
}

float GridContainer::compute_height_for(float width) const {
  const auto kids = shown();
  if (kids.empty()) return 0;
  std::vector<float> widths, heights;
  column_widths(kids, width, widths);
  // A height of zero offers the rows no spare space to share, so the sum reflects what the
  // children need at these widths.
  row_heights(kids, widths, 0, heights);
  float h = seps(heights.size(), v_sep_);
  for (float r : heights) h += r;
  return h;
}

void GridContainer::arrange() {
  const auto kids = shown();
  if (kids.empty()) return;
  std::vector<float> widths, heights;
  column_widths(kids, size().x, widths);
  row_heights(kids, widths, size().y, heights);
  const std::size_t cols = widths.size();
  float y = 0;
  for (std::size_t row = 0; row < heights.size(); ++row) {
    float x = 0;
    for (std::size_t col = 0; col < cols; ++col) {
      const std::size_t i = row * cols + col;
      if (i >= kids.size()) break;
      fit_child(*kids[i], Rect{x, y, widths[col], heights[row]});
      x += widths[col] + h_sep_;
    }
    y += heights[row] + v_sep_;
  }
}

}  // namespace eng::ui
