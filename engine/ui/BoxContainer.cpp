/*
 * Measures and places the visible children of a row or column. A column stacks heights that depend
 * on the width each child takes; a row must first share out its width, then takes the tallest
 * child at those widths. Measuring and arranging go through the same width helpers, so the heights
 * reported match the widths used for placing. Each has its own scratch lists, so measuring this
 * box leaves the lists of a running arrange intact.
 */
#include "engine/ui/BoxContainer.hpp"

#include "engine/ui/Distribute.hpp"

#include <algorithm>

namespace eng::ui {

namespace {

float leading_space(BoxAlign align, float unused) {
  switch (align) {
    case BoxAlign::Begin: return 0;
    case BoxAlign::Center: return unused * 0.5f;
    case BoxAlign::End: return unused;
  }
  return 0;
}

// Width a child takes across a column `width` wide.
float cross_width(const Control& c, float width) {
  // A child that does not fill keeps its minimum width, capped at the column: a minimum of 120 in
  // a column of 100 gives 100.
  return c.h_size().mode == SizeMode::Fill ? width : std::min(c.min_size().x, width);
}

}  // namespace

BoxContainer::BoxContainer(bool vertical) : vertical_(vertical) {
  // Empty space in a group lets presses through to what lies below.
  set_press_mode(PressMode::Pass);
}

BoxContainer::BoxContainer(bool vertical, const Settings& s) : BoxContainer(vertical) {
  apply_settings(s);
  separation_ = s.separation;
  align_ = s.alignment;
}

void BoxContainer::set_separation(float separation) {
  if (separation_ == separation) return;
  separation_ = separation;
  invalidate_min();
}

void BoxContainer::set_alignment(BoxAlign align) {
  if (align_ == align) return;
  align_ = align;
  invalidate_min();
}

void BoxContainer::shown(std::vector<Control*>& out) const {
  out.clear();
  for (const auto& c : children()) {
    if (c->visible()) out.push_back(c.get());
  }
}

// Children of 40×10 and 60×20 in a column with separation 4 need 60×34. Hidden children add
// neither size nor a gap.
Vec2 BoxContainer::compute_min_size() const {
  Vec2 m{0, 0};
  int n = 0;
  for (const auto& c : children()) {
    if (!c->visible()) continue;
    const Vec2 cm = c->min_size();
    if (vertical_) {
      m.x = std::max(m.x, cm.x);
      m.y += cm.y;
    } else {
      m.x += cm.x;
      m.y = std::max(m.y, cm.y);
    }
    ++n;
  }
  const float seps = n > 1 ? separation_ * static_cast<float>(n - 1) : 0.0f;
  (vertical_ ? m.y : m.x) += seps;
  return m;
}

float BoxContainer::row_widths(const std::vector<Control*>& kids, float width, Scratch& scratch,
                               std::vector<float>& out) const {
  scratch.slots.clear();
  for (const Control* c : kids) scratch.slots.push_back({c->min_size().x, c->h_size().expand, c->h_size().ratio});
  const float seps = kids.size() > 1 ? separation_ * static_cast<float>(kids.size() - 1) : 0.0f;
  // Gaps are taken off before sharing: three children in a width of 100 with separation 4 have 92
  // to divide.
  const float unused = distribute(scratch.slots, width - seps, out, true, scratch.flags);
  return leading_space(align_, unused);
}

float BoxContainer::compute_height_for(float width) const {
  Scratch& m = measure_;
  shown(m.kids);
  // Returning early also protects the size() - 1 below, which is unsigned and would wrap to a huge
  // value for an empty list.
  if (m.kids.empty()) return 0;
  const float seps = separation_ * static_cast<float>(m.kids.size() - 1);
  if (vertical_) {
    float h = seps;
    for (const Control* c : m.kids) h += c->min_height_for(cross_width(*c, width));
    return h;
  }
  // The returned leading offset is dropped, as it moves children sideways without changing their
  // height.
  row_widths(m.kids, width, m, m.sizes);
  float h = 0;
  for (std::size_t i = 0; i < m.kids.size(); ++i) h = std::max(h, m.kids[i]->min_height_for(m.sizes[i]));
  return h;
}

void BoxContainer::arrange() {
  Scratch& a = arrange_;
  shown(a.kids);
  if (a.kids.empty()) return;
  const Vec2 area = size();
  if (vertical_) {
    a.slots.clear();
    for (const Control* c : a.kids) {
      const float w = cross_width(*c, area.x);
      a.slots.push_back({c->min_height_for(w), c->v_size().expand, c->v_size().ratio});
    }
    const float seps = separation_ * static_cast<float>(a.kids.size() - 1);
    // The space distribute leaves over decides the start: with 46 unused, Center begins at 23 and
    // End at 46.
    float y = leading_space(align_, distribute(a.slots, area.y - seps, a.sizes, false, a.flags));
    for (std::size_t i = 0; i < a.kids.size(); ++i) {
      // The child is offered the full column width, though its height was measured at cross_width;
      // fit_child settles its place across.
      fit_child(*a.kids[i], Rect{0, y, area.x, a.sizes[i]});
      y += a.sizes[i] + separation_;
    }
  } else {
    // The sizes left in a.sizes already allow for the gaps, so the separation is added again while
    // stepping along the row.
    float x = row_widths(a.kids, area.x, a, a.sizes);
    for (std::size_t i = 0; i < a.kids.size(); ++i) {
      fit_child(*a.kids[i], Rect{x, 0, a.sizes[i], area.y});
      x += a.sizes[i] + separation_;
    }
  }
}

}  // namespace eng::ui
